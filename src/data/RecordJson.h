#pragma once
// The stored JSON form of the records: one object per record, keys equal to the field
// names in declaration order, compact. Reading ignores unknown keys, keeps the default
// for a missing key or a null value, and turns anything else that does not fit (a
// non-object, a known key with a value of the wrong type, a number out of the 32-bit
// range) into an error naming the place, e.g.
//   not a DataSaver record: Points[2] is a string, not a 32-bit integer
// Lists are always written, as [] when empty.

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "data/Account.h"
#include "data/DataSaver.h"
#include "data/Level.h"
#include "data/Levels.h"
#include "data/Message.h"
#include "data/Mirvela.h"
#include "data/User.h"
#include "platform/Result.h"
#include "platform/json/JsonWriter.h"

namespace simdjson::dom {
class element;  // the parser stays inside the .cpp files that read
}

namespace zr {

template <class T>
concept JsonRecord = std::same_as<T, Level> || std::same_as<T, Levels> ||
    std::same_as<T, Mirvela> || std::same_as<T, DataSaver> || std::same_as<T, User> ||
    std::same_as<T, Message> || std::same_as<T, Account>;

template <JsonRecord T>
Result<T> ReadRecord(std::string_view json);
template <JsonRecord T>
Result<T> ReadRecord(simdjson::dom::element element);

template <JsonRecord T>
std::string WriteRecord(const T& record);
template <JsonRecord T>
void WriteRecord(JsonWriter& writer, const T& record);

// "Level", "Levels", "Mirvela", "DataSaver", "User", "Message", "Account".
template <JsonRecord T>
std::string_view RecordName();

// The record's keys in declaration order.
template <JsonRecord T>
std::vector<std::string_view> RecordKeys();

}  // namespace zr
