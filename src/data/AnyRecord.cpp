/*
 * Reads, writes and checks a JSON text that holds one of four record types. ReadAnyRecord parses
 * the text, takes the kind from the caller or lets GuessKind pick it from the keys, and passes the
 * root to Read for that type. The outcome is a variant, and the functions after it branch on the
 * alternative it holds. Failed reads come back as an Error with a message.
 */
#include "data/AnyRecord.h"

#include <array>

#include "data/RecordJson.h"
#include "platform/json/JsonDocument.h"

namespace zr {
namespace {

// Indexed by the value of RecordKind, so the order must match the enum: "mirvela" at index 2 is
// RecordKind::Mirvela. Both name conversions below cast on that basis.
constexpr std::array<std::string_view, 4> kKindNames = {"levels", "level", "mirvela", "progress"};

// Looks at the object's own keys only, not at those of nested objects.
bool HasAnyKey(simdjson::dom::object object, std::initializer_list<std::string_view> keys) {
  for (const simdjson::dom::key_value_pair field : object)
    for (std::string_view key : keys)
      if (field.key == key) return true;
  return false;
}

// The order of the tests settles mixed keys: an object with both "Question" and
// "HorizontalCareaux" is a Mirvela, because that test comes before the one for Level.
Result<RecordKind> GuessKind(simdjson::dom::element root) {
  simdjson::dom::object object;
  if (root.get_object().get(object))
    return Error{std::string("not a record: the JSON text is ") + JsonKindName(root) +
                 ", not an object"};
  if (HasAnyKey(object, {"level"})) return RecordKind::Levels;
  if (HasAnyKey(object,
                {"TypeCareau", "Question", "Answer", "Number", "PhotosNames", "Phota", "url"}))
    return RecordKind::Mirvela;
  if (HasAnyKey(object, {"TypeCareaux", "Questions", "Answers", "CareauxToUse", "HorizontalCareaux",
                         "VerticalCareaux"}))
    return RecordKind::Level;
  if (HasAnyKey(object, {"CharactersSaved", "Points"})) return RecordKind::Progress;
  return Error{
      "cannot tell the record type from its keys; name it with --as levels|level|mirvela|progress"};
}

// A file named as one kind but holding none of its keys would otherwise pass as an
// empty record of that kind.
template <class T>
Result<AnyRecord> Read(simdjson::dom::element root) {
  simdjson::dom::object object;
  // get returns an error code that is false on success, so this branch is for objects with at
  // least one key. An empty object or another JSON type goes straight on to ReadRecord.
  if (!root.get_object().get(object) && object.size() > 0) {
    bool any_key = false;
    for (std::string_view key : RecordKeys<T>()) any_key |= HasAnyKey(object, {key});
    if (!any_key)
      return Error{"not a " + std::string(RecordName<T>()) +
                   " record: it has none of the record's keys"};
  }
  Result<T> record = ReadRecord<T>(root);
  if (!record) return Error{record.ErrorMessage()};
  return AnyRecord(std::move(record).Value());
}

}  // namespace

std::optional<RecordKind> RecordKindFromName(std::string_view name) {
  for (std::size_t i = 0; i < kKindNames.size(); ++i)
    if (kKindNames[i] == name) return static_cast<RecordKind>(i);
  return std::nullopt;
}

std::string_view RecordKindName(RecordKind kind) {
  return kKindNames[static_cast<std::size_t>(kind)];
}

Result<AnyRecord> ReadAnyRecord(std::string_view json, std::optional<RecordKind> kind) {
  Result<JsonDocument> document = JsonDocument::Parse(json);
  if (!document) return Error{document.ErrorMessage()};
  // The root is a view into the parsed document, so document must stay alive until Read has
  // returned.
  const simdjson::dom::element root = document.Value().Root();
  if (!kind) {
    Result<RecordKind> guessed = GuessKind(root);
    if (!guessed) return Error{guessed.ErrorMessage()};
    kind = guessed.Value();
  }
  switch (*kind) {
    case RecordKind::Levels:
      return Read<Levels>(root);
    case RecordKind::Level:
      return Read<Level>(root);
    case RecordKind::Mirvela:
      return Read<Mirvela>(root);
    case RecordKind::Progress:
      return Read<DataSaver>(root);
  }
  // Reached only with a value outside the enum, since each case above returns.
  return Error{"unknown record type"};
}

std::string WriteAnyRecord(const AnyRecord& record) {
  return std::visit([](const auto& r) { return WriteRecord(r); }, record);
}

std::vector<GridFault> ValidateAnyRecord(const AnyRecord& record) {
  switch (KindOf(record)) {
    case RecordKind::Levels:
      return ValidateLevels(std::get<Levels>(record));
    case RecordKind::Level:
      return ValidateLevel(std::get<Level>(record));
    case RecordKind::Mirvela:
      // An authoring grid has no rules of its own here: it is converted to a Level and checked as
      // one.
      return ValidateLevel(MirvelaToLevel(std::get<Mirvela>(record)));
    case RecordKind::Progress:
      return ValidateDataSaver(std::get<DataSaver>(record));
  }
  return {};
}

std::size_t GridCount(const AnyRecord& record) {
  switch (KindOf(record)) {
    case RecordKind::Levels:
      return std::get<Levels>(record).level.size();
    case RecordKind::Level:
    case RecordKind::Mirvela:
      return 1;
    case RecordKind::Progress:
      // Progress is counted by CharactersSaved; the length of Points plays no part.
      return std::get<DataSaver>(record).CharactersSaved.size();
  }
  return 0;
}

}  // namespace zr
