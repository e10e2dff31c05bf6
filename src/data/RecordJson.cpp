#include "data/RecordJson.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "data/GridsReader.h"
#include "platform/json/JsonDocument.h"

namespace zr {
namespace {

using simdjson::dom::element;

// The fields of each record in declaration order: the only place that names the keys.
template <class R, class F>
requires std::same_as<std::remove_const_t<R>, Level>
void VisitFields(R& r, F&& f) {
  // R is const when writing and plain when reading, so one list of fields serves both.
  f("HorizontalCareaux", r.HorizontalCareaux);
  f("VerticalCareaux", r.VerticalCareaux);
  f("TypeCareaux", r.TypeCareaux);
  f("CareauxToUse", r.CareauxToUse);
  f("Questions", r.Questions);
  f("Answers", r.Answers);
}

template <class R, class F>
requires std::same_as<std::remove_const_t<R>, Levels>
void VisitFields(R& r, F&& f) {
  f("level", r.level);
}

template <class R, class F>
requires std::same_as<std::remove_const_t<R>, Mirvela>
void VisitFields(R& r, F&& f) {
  f("HorizontalCareaux", r.HorizontalCareaux);
  f("VerticalCareaux", r.VerticalCareaux);
  f("Number", r.Number);
  f("TypeCareau", r.TypeCareau);
  f("CareauxToUse", r.CareauxToUse);
  f("Question", r.Question);
  f("Answer", r.Answer);
  f("PhotosNames", r.PhotosNames);
  f("Phota", r.Phota);
  f("url", r.url);
}

template <class R, class F>
requires std::same_as<std::remove_const_t<R>, DataSaver>
void VisitFields(R& r, F&& f) {
  f("CharactersSaved", r.CharactersSaved);
  f("Points", r.Points);
}

template <class R, class F>
requires std::same_as<std::remove_const_t<R>, User>
void VisitFields(R& r, F&& f) {
  f("UserName", r.UserName);
  f("UserEmail", r.UserEmail);
  f("CurrentMirvela", r.CurrentMirvela);
}

template <class R, class F>
requires std::same_as<std::remove_const_t<R>, Account>
void VisitFields(R& r, F&& f) {
  f("UserName", r.UserName);
  f("UserEmail", r.UserEmail);
  f("UserID", r.UserID);
  f("UserImageUrl", r.UserImageUrl);
}

template <class R, class F>
requires std::same_as<std::remove_const_t<R>, Message>
void VisitFields(R& r, F&& f) {
  f("Not", r.Not);
}

// Where and why reading failed; the path is built on the way out, innermost part first.
struct Failure {
  std::string Path;
  std::string What;

  // Joins with a dot except before an index. From the inside out, "[3]" becomes "TypeCareaux[3]",
  // then "[2].TypeCareaux[3]", then "level[2].TypeCareaux[3]".
  void Prefix(std::string_view part) {
    const bool dot = !Path.empty() && Path[0] != '[';
    Path.insert(0, dot ? std::string(part) + "." : std::string(part));
  }
};

// Declared ahead because the overloads call one another: a list reads records, and a record reads
// lists.
bool ReadValue(element e, std::int32_t& out, Failure& failure);
bool ReadValue(element e, std::string& out, Failure& failure);
template <class List>
requires std::same_as<List, CellCodeList> || std::same_as<List, EntryList> ||
    std::same_as<List, TextList>
bool ReadValue(element e, List& out, Failure& failure);
bool ReadValue(element e, AuthoringList& out, Failure& failure);
template <class T>
bool ReadValue(element e, std::vector<T>& out, Failure& failure);
template <JsonRecord R>
bool ReadValue(element e, R& out, Failure& failure);

bool Mismatch(element e, std::string_view wanted, Failure& failure) {
  failure.What = std::string("is ") + JsonKindName(e) + ", not " + std::string(wanted);
  return false;
}

bool ReadValue(element e, std::int32_t& out, Failure& failure) {
  if (GetInt32(e, out)) return true;
  if (e.is_number()) {
    failure.What = "is not a whole number within the 32-bit integer range";
    return false;
  }
  return Mismatch(e, "a 32-bit integer", failure);
}

bool ReadValue(element e, std::string& out, Failure& failure) {
  std::string_view text;
  // In simdjson, get returns an error code, so a true condition means failure; the other reads
  // here work the same way.
  if (e.get_string().get(text)) return Mismatch(e, "a string", failure);
  out.assign(text);
  return true;
}

// Being an exact match, this overload is chosen over the std::vector one, which would refuse a
// value that is not an array. Dropped items leave no gap: ["a", 5, "b"] becomes two items.
bool ReadValue(element e, AuthoringList& out, Failure&) {
  out.clear();
  simdjson::dom::array array;
  if (e.get_array().get(array)) return true;
  for (element item : array) {
    std::string_view text;
    if (!item.get_string().get(text)) out.emplace_back(text);
  }
  return true;
}

template <class T>
bool ReadValue(element e, std::vector<T>& out, Failure& failure) {
  simdjson::dom::array array;
  if (e.get_array().get(array)) return Mismatch(e, "an array", failure);
  out.clear();
  out.reserve(array.size());
  std::size_t index = 0;
  for (element item : array) {
    // A null item keeps the default value added here, so the items after it keep their positions
    // and a grid keeps its index.
    T& value = out.emplace_back();
    if (!item.is_null() && !ReadValue(item, value, failure)) {
      failure.Prefix("[" + std::to_string(index) + "]");
      return false;
    }
    ++index;
  }
  return true;
}

// Room for the whole list at once: one allocation each, where growing would make several and
// giving back the rest one more.
void Reserve(simdjson::dom::array array, CellCodeList& out) {
  out.reserve(array.size());
}
void Reserve(simdjson::dom::array array, TextList& out) {
  std::size_t bytes = 0;
  for (element item : array) {
    std::string_view text;
    if (!item.get_string().get(text)) bytes += text.size();
  }
  out.reserve(array.size(), bytes);
}
void Reserve(simdjson::dom::array array, EntryList& out) {
  std::size_t cells = 0;
  for (element item : array) {
    std::string_view text;
    if (!item.get_string().get(text))
      cells += static_cast<std::size_t>(std::count(text.begin(), text.end(), ' ')) + 1;
  }
  out.reserve(array.size(), cells);
}

// A list of strings into one of the compact lists; a null item is an empty text.
template <class List>
requires std::same_as<List, CellCodeList> || std::same_as<List, EntryList> ||
    std::same_as<List, TextList>
bool ReadValue(element e, List& out, Failure& failure) {
  simdjson::dom::array array;
  if (e.get_array().get(array)) return Mismatch(e, "an array", failure);
  out.clear();
  Reserve(array, out);
  std::size_t index = 0;
  for (element item : array) {
    std::string_view text;
    if (!item.is_null() && item.get_string().get(text)) {
      Mismatch(item, "a string", failure);
      failure.Prefix("[" + std::to_string(index) + "]");
      return false;
    }
    out.push_back(text);
    ++index;
  }
  if constexpr (!std::same_as<List, CellCodeList>) out.ShrinkToFit();
  return true;
}

template <JsonRecord R>
bool ReadValue(element e, R& out, Failure& failure) {
  simdjson::dom::object object;
  if (e.get_object().get(object)) return Mismatch(e, "an object", failure);
  // A missing or null field is no error and leaves the member as it was; an unknown key matches no
  // name and is passed over. A key that occurs twice is read twice, and the later non-null value
  // replaces the earlier.
  for (const simdjson::dom::key_value_pair field : object) {
    if (field.value.is_null()) continue;
    bool ok = true;
    VisitFields(out, [&](std::string_view name, auto& member) {
      // VisitFields cannot be stopped midway, so after a failure ok turns the remaining visits
      // into no-ops.
      if (ok && field.key == name && !ReadValue(field.value, member, failure)) {
        failure.Prefix(name);
        ok = false;
      }
    });
    if (!ok) return false;
  }
  return true;
}

void WriteValue(JsonWriter& writer, std::int32_t value) {
  writer.Int(value);
}
void WriteValue(JsonWriter& writer, const std::string& text) {
  writer.String(text);
}
template <class T>
void WriteValue(JsonWriter& writer, const std::vector<T>& list);
template <class List>
requires std::same_as<List, CellCodeList> || std::same_as<List, TextList>
void WriteValue(JsonWriter& writer, const List& list) {
  writer.BeginArray();
  for (std::string_view text : list) writer.String(text);
  writer.EndArray();
}
// An entry kept as written, such as "012", goes out unchanged; the others are rebuilt from their
// cells, 12 and 13 giving "12 13".
void WriteValue(JsonWriter& writer, const EntryList& list) {
  writer.BeginArray();
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (const std::string* written = list.WrittenText(k))
      writer.String(*written);
    else
      writer.String(CellsText(list.Cells(k)));
  }
  writer.EndArray();
}
template <JsonRecord R>
void WriteValue(JsonWriter& writer, const R& record);

// Takes an AuthoringList as well, through its base class, and writes it as plain strings.
template <class T>
void WriteValue(JsonWriter& writer, const std::vector<T>& list) {
  writer.BeginArray();
  for (const T& value : list) WriteValue(writer, value);
  writer.EndArray();
}

template <JsonRecord R>
void WriteValue(JsonWriter& writer, const R& record) {
  writer.BeginObject();
  // Fields are written even at their default values, in the order VisitFields names them.
  VisitFields(record, [&](std::string_view name, const auto& member) {
    writer.Key(name);
    WriteValue(writer, member);
  });
  writer.EndObject();
}

}  // namespace

template <JsonRecord T>
std::string_view RecordName() {
  if constexpr (std::same_as<T, Level>) return "Level";
  if constexpr (std::same_as<T, Levels>) return "Levels";
  if constexpr (std::same_as<T, Mirvela>) return "Mirvela";
  if constexpr (std::same_as<T, DataSaver>) return "DataSaver";
  if constexpr (std::same_as<T, User>) return "User";
  if constexpr (std::same_as<T, Message>) return "Message";
  if constexpr (std::same_as<T, Account>) return "Account";
}

template <JsonRecord T>
std::vector<std::string_view> RecordKeys() {
  std::vector<std::string_view> keys;
  // A default record serves just to have fields to visit. The views point at string literals, so
  // they outlive it.
  T record;
  VisitFields(record, [&](std::string_view name, auto&) { keys.push_back(name); });
  return keys;
}

template <JsonRecord T>
Result<T> ReadRecord(element root) {
  T record;
  Failure failure;
  if (ReadValue(root, record, failure)) return record;
  // Gives, for example, "not a Level record: HorizontalCareaux is not a whole number within the
  // 32-bit integer range". The path is empty when the root itself is not an object, and the
  // message then speaks of the JSON text.
  std::string message = "not a " + std::string(RecordName<T>()) + " record: ";
  message += failure.Path.empty() ? "the JSON text" : failure.Path;
  message += " " + failure.What;
  return Error{std::move(message)};
}

template <JsonRecord T>
Result<T> ReadRecord(std::string_view json) {
  // Grids records are large: the form the game writes is read grid by grid.
  if constexpr (std::same_as<T, Levels>)
    if (std::optional<Levels> plain = ReadPlainLevels(json)) return std::move(*plain);
  Result<JsonDocument> document = JsonDocument::Parse(json);
  if (!document) return Error{document.ErrorMessage()};
  return ReadRecord<T>(document.Value().Root());
}

template <JsonRecord T>
void WriteRecord(JsonWriter& writer, const T& record) {
  WriteValue(writer, record);
}

// The progress record is written after every answer and is mostly its strings: make its
// text in one allocation instead of letting it double its way up.
template <JsonRecord T>
void ReserveText(JsonWriter& writer, const T& record) {
  if constexpr (std::same_as<T, DataSaver>) {
    std::size_t bytes = 64 + record.Points.size() * 12;
    for (const std::string& text : record.CharactersSaved) bytes += text.size() + 3;
    writer.Reserve(bytes);
  }
}

template <JsonRecord T>
std::string WriteRecord(const T& record) {
  JsonWriter writer;
  ReserveText(writer, record);
  WriteValue(writer, record);
  return writer.Take();
}

#define ZR_RECORD_JSON(T)                              \
  template Result<T> ReadRecord<T>(std::string_view);  \
  template Result<T> ReadRecord<T>(element);           \
  template std::string WriteRecord<T>(const T&);       \
  template void WriteRecord<T>(JsonWriter&, const T&); \
  template std::string_view RecordName<T>();           \
  template std::vector<std::string_view> RecordKeys<T>();

ZR_RECORD_JSON(Level)
ZR_RECORD_JSON(Levels)
ZR_RECORD_JSON(Mirvela)
ZR_RECORD_JSON(DataSaver)
ZR_RECORD_JSON(User)
ZR_RECORD_JSON(Message)
ZR_RECORD_JSON(Account)
#undef ZR_RECORD_JSON

}  // namespace zr
