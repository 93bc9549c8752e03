#pragma once

#include <concepts>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vorn {

// The history of game states: state type identifiers, the oldest first, the current one last.
struct StateHistory {
  std::vector<std::string> entries;
  bool operator==(const StateHistory&) const = default;
};

// A record as the save data keeps it: its kind (the record type's stable name) and its fields
// as JSON. Records travel in this form, so reading a save never needs to know the record types;
// a record becomes its C++ type when code asks for it.
struct StoredRecord {
  std::string kind;
  nlohmann::json fields;
  bool operator==(const StoredRecord&) const = default;
};

// One value of the save data. Every value keeps its kind through a write and a read.
using SaveValue = std::variant<bool, int, float, double, std::string, StateHistory, StoredRecord>;

// A record type of the save data: a default-constructible type with a stable name
//   static constexpr std::string_view KIND = "SavedScores";
// that must not change once files carry it, and nlohmann-json's to_json and from_json.
template <typename T>
concept SavedRecord = requires {
  { T::KIND } -> std::convertible_to<std::string_view>;
}
&&std::default_initializable<T>;

// The kinds a save value can be read as: the plain kinds and the record types.
template <typename T>
concept SaveValueKind = std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, float> ||
    std::same_as<T, double> || std::same_as<T, std::string> || std::same_as<T, StateHistory> ||
    SavedRecord<T>;

// Reading a value as a kind it does not hold.
class SaveTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "bool", "int", "float", "double", "string", "history", or "record <kind>".
[[nodiscard]] std::string DescribeKind(const SaveValue& value);

template <SaveValueKind T>
[[nodiscard]] SaveValue ToSaveValue(T value) {
  if constexpr (SavedRecord<T>) {
    nlohmann::json fields = value;
    return StoredRecord{std::string(T::KIND), std::move(fields)};
  } else {
    return SaveValue(std::move(value));
  }
}

// Throws SaveTypeError when the value is not a T (an int is not a double, a record of another
// type is not this record).
template <SaveValueKind T>
[[nodiscard]] T FromSaveValue(const SaveValue& value) {
  if constexpr (SavedRecord<T>) {
    const auto* record = std::get_if<StoredRecord>(&value);
    if (record == nullptr || record->kind != T::KIND) {
      throw SaveTypeError("save value is a " + DescribeKind(value) + ", not a record " +
                          std::string(T::KIND));
    }
    try {
      return record->fields.get<T>();
    } catch (const nlohmann::json::exception& error) {
      throw SaveTypeError("record " + record->kind + " does not read back: " + error.what());
    }
  } else {
    const T* held = std::get_if<T>(&value);
    if (held == nullptr) {
      throw SaveTypeError("save value is a " + DescribeKind(value) + ", not a " +
                          DescribeKind(SaveValue(T{})));
    }
    return *held;
  }
}

}  // namespace vorn
