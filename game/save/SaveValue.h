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

// A record kept in the save data as its type name and its fields as JSON. Records travel in
// this form, so reading a save never needs to know the record types: a record is converted to
// its C++ type when code asks for it.
struct SaveRecord {
  std::string type;
  nlohmann::json fields;
  bool operator==(const SaveRecord&) const = default;
};

// One value of the save data. Every value keeps its kind through a write and a read.
using SaveValue = std::variant<bool, int, double, std::string, StateHistory, SaveRecord>;

// Registers T as a record of the save data: specialise with the record's stored name,
//   template <> struct SaveRecordType<SavedScores> {
//     static constexpr std::string_view NAME = "SavedScores";
//   };
// and give T nlohmann-json's to_json and from_json.
template <typename T>
struct SaveRecordType;

template <typename T>
concept SavedRecord = requires {
  { SaveRecordType<T>::NAME } -> std::convertible_to<std::string_view>;
}
&&std::default_initializable<T>;

// The kinds a save value can be read as: the plain kinds and the registered records.
template <typename T>
concept SaveValueKind = std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, double> ||
    std::same_as<T, std::string> || std::same_as<T, StateHistory> || SavedRecord<T>;

// Reading a value as a kind it does not hold.
class SaveTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "bool", "int", "double", "string", "history", or "record <type>".
[[nodiscard]] std::string DescribeKind(const SaveValue& value);

template <SaveValueKind T>
[[nodiscard]] SaveValue ToSaveValue(T value) {
  if constexpr (SavedRecord<T>) {
    nlohmann::json fields = value;
    return SaveRecord{std::string(SaveRecordType<T>::NAME), std::move(fields)};
  } else {
    return SaveValue(std::move(value));
  }
}

// Throws SaveTypeError when the value is not a T (an int is not a double, a record of another
// type is not this record).
template <SaveValueKind T>
[[nodiscard]] T FromSaveValue(const SaveValue& value) {
  if constexpr (SavedRecord<T>) {
    const auto* record = std::get_if<SaveRecord>(&value);
    if (record == nullptr || record->type != SaveRecordType<T>::NAME) {
      throw SaveTypeError("save value is a " + DescribeKind(value) + ", not a record " +
                          std::string(SaveRecordType<T>::NAME));
    }
    try {
      return record->fields.get<T>();
    } catch (const nlohmann::json::exception& error) {
      throw SaveTypeError("record " + record->type + " does not read back: " + error.what());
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
