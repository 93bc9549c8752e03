#pragma once

#include <concepts>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/core/SaveRecord.h"

namespace vorn {

// The history of game states: state type identifiers, the oldest first, the current one last.
// A first-class kind of the save data ("history"); as a record it can be a system's saved field.
struct StateHistory : SaveRecordOf<StateHistory> {
  static constexpr std::string_view KIND = "StateHistory";

  StateHistory() = default;
  explicit StateHistory(std::vector<std::string> states) : entries(std::move(states)) {}

  std::vector<std::string> entries;
  friend bool operator==(const StateHistory& a, const StateHistory& b) {
    return a.entries == b.entries;
  }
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
// that must not change once files carry it, and nlohmann-json's to_json and from_json. Such a
// record is kept as a StoredRecord. (The state history has a kind of its own.)
template <typename T>
concept SavedRecord = !std::same_as<T, StateHistory> && std::default_initializable<T> && requires {
  { T::KIND } -> std::convertible_to<std::string_view>;
};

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
      throw SaveTypeError("save value of kind " + DescribeKind(value) + " read as record " +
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
      throw SaveTypeError("save value of kind " + DescribeKind(value) + " read as " +
                          DescribeKind(SaveValue(T{})));
    }
    return *held;
  }
}

}  // namespace vorn
