#include "game/save/SaveSerializer.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/platform/JsonReader.h"
#include "engine/platform/Log.h"
#include "engine/platform/Utf8.h"

namespace vorn {

namespace {

using engine::Log;
using nlohmann::json;

// The JSON library's text output writes a non-finite number as null, which DoubleFromJson would
// refuse on reading.
json DoubleToJson(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return value;
}

// std::visit picks the overload for the alternative held, and the tag written there is the one
// ValueFromJson later chooses by.
json ValueToJson(const SaveValue& value) {
  struct Encode {
    json operator()(bool held) const { return {{"type", "bool"}, {"value", held}}; }
    json operator()(int held) const { return {{"type", "int"}, {"value", held}}; }
    // The float widens to double without loss, so the cast back in ValueFromJson gives the same
    // float.
    json operator()(float held) const { return {{"type", "float"}, {"value", DoubleToJson(held)}}; }
    json operator()(double held) const {
      return {{"type", "double"}, {"value", DoubleToJson(held)}};
    }
    json operator()(const std::string& held) const { return {{"type", "string"}, {"value", held}}; }
    json operator()(const StateHistory& held) const {
      return {{"type", "history"}, {"value", held.entries}};
    }
    json operator()(const StoredRecord& held) const {
      return {{"type", "record"}, {"record", held.kind}, {"value", held.fields}};
    }
  };
  return std::visit(Encode{}, value);
}

[[noreturn]] void Fail(const std::string& key, const std::string& problem) {
  throw SaveFormatError("save key \"" + key + "\": " + problem);
}

// An integer in the document is accepted too: 5 reads back as 5.0.
double DoubleFromJson(const std::string& key, const json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<double>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
  }
  Fail(key, "a floating-point value is not a number");
}

// Positive integers come back as unsigned from every encoding: both integer kinds are ints.
int IntFromJson(const std::string& key, const json& value) {
  // The unsigned test comes first because is_number_integer is also true for unsigned numbers. A
  // value of 3000000000 passes it, exceeds 2147483647 and falls through to the range failure
  // instead of being narrowed.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
      return static_cast<int>(number);
    }
  } else if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
      return static_cast<int>(number);
    }
  } else {
    Fail(key, "an int value is not an integer");
  }
  Fail(key, "an int value is out of range");
}

// Tests each JSON type before reading it: the library's own type errors are not SaveFormatError,
// so one of them would escape the per-entry catch in FromDocument and end the whole read.
SaveValue ValueFromJson(const std::string& key, const json& entry) {
  if (!entry.is_object()) Fail(key, "the entry is not an object");
  const auto typeField = entry.find("type");
  const auto valueField = entry.find("value");
  if (typeField == entry.end() || !typeField->is_string()) Fail(key, "the entry has no type");
  if (valueField == entry.end()) Fail(key, "the entry has no value");
  const auto& type = typeField->get_ref<const std::string&>();
  const json& value = *valueField;
  if (type == "bool") {
    if (!value.is_boolean()) Fail(key, "a bool value is not a boolean");
    return value.get<bool>();
  }
  if (type == "int") return IntFromJson(key, value);
  if (type == "float") return static_cast<float>(DoubleFromJson(key, value));
  if (type == "double") return DoubleFromJson(key, value);
  if (type == "string") {
    if (!value.is_string()) Fail(key, "a string value is not a string");
    return value.get<std::string>();
  }
  if (type == "history") {
    if (!value.is_array()) Fail(key, "a history is not an array");
    StateHistory history;
    for (const json& state : value) {
      if (!state.is_string()) Fail(key, "a history entry is not a string");
      history.entries.push_back(state.get<std::string>());
    }
    return history;
  }
  if (type == "record") {
    const auto name = entry.find("record");
    if (name == entry.end() || !name->is_string()) Fail(key, "a record has no type name");
    // The fields stay as JSON of whatever shape; neither they nor the kind are matched against a
    // codec here.
    return StoredRecord{name->get<std::string>(), value};
  }
  Fail(key, "unknown value type \"" + type + "\"");
}

}  // namespace

json SaveSerializer::ToDocument(const SaveData& data) {
  // Starts as an object because a default json is null, which FromDocument would refuse for a save
  // without entries.
  json document = json::object();
  for (const auto& [key, value] : data) document[key] = ValueToJson(value);
  return document;
}

// Entry by entry: one entry that does not read back costs that entry only, never the rest of
// the player's progress.
SaveData SaveSerializer::FromDocument(const json& document, std::size_t* refusedEntries) {
  if (!document.is_object()) throw SaveFormatError("the save document is not an object");
  SaveData data;
  std::size_t refused = 0;
  for (const auto& [key, entry] : document.items()) {
    try {
      // A JSON write would turn stray bytes into replacement characters, and two keys that
      // differ only there into one.
      if (!engine::IsUtf8(key)) Fail(key, "the key is not UTF-8 text");
      data.Set(key, ValueFromJson(key, entry));
    } catch (const SaveFormatError& error) {
      ++refused;
      Log::Warning("Reading error: {}; the entry is left out.", error.what());
    }
  }
  // Set after the loop, so the throw for a non-object document leaves the caller's count
  // untouched.
  if (refusedEntries != nullptr) *refusedEntries = refused;
  return data;
}

std::vector<std::uint8_t> SaveSerializer::Serialize(const SaveData& data, SaveFormat format) {
  const json document = ToDocument(data);
  std::vector<std::uint8_t> bytes;
  if (format == SaveFormat::Binary) {
    bytes = json::to_cbor(document);
  } else {
    // Text that is not UTF-8 would make the dump throw; it is replaced instead, so a write
    // never fails on a stray byte.
    std::string text = document.dump(2, ' ', false, json::error_handler_t::replace);
    if (text.size() > MAX_BYTES)
      text = document.dump(-1, ' ', false, json::error_handler_t::replace);
    bytes.assign(text.begin(), text.end());
  }
  // Measures the final bytes of either format, after any switch to compact text; CBOR has no
  // smaller form to fall back on.
  if (bytes.size() > MAX_BYTES)
    throw SaveFormatError("the save data is " + std::to_string(bytes.size()) +
                          " bytes, more than the limit of " + std::to_string(MAX_BYTES) + " bytes");
  return bytes;
}

SaveData SaveSerializer::Deserialize(std::span<const std::uint8_t> bytes, SaveFormat format,
                                     std::size_t* refusedEntries) {
  engine::JsonResult<json> document = engine::JsonReader::ReadBytes(
      bytes, format == SaveFormat::Binary ? engine::JsonEncoding::Cbor : engine::JsonEncoding::Text,
      "the save data", MAX_BYTES);
  // The reader hands back its failure as a result, so it is turned into the exception type that
  // callers of this class expect.
  if (!document) throw SaveFormatError(document.error);
  return FromDocument(*document.value, refusedEntries);
}

}  // namespace vorn
