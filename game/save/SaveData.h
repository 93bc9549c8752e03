/*
 * Holds the save values in an ordered map from key to value. The transparent comparison lets
 * lookups take a string_view without building a string, while Set makes its own copy of the key.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "game/save/SaveValue.h"

namespace vorn {

// The save data: every persisted value by its save key, in key order.
class SaveData {
 public:
  using Map = std::map<std::string, SaveValue, std::less<>>;

  [[nodiscard]] bool Contains(std::string_view key) const {
    return values.find(key) != values.end();
  }
  // Null when the key is absent.
  [[nodiscard]] const SaveValue* Find(std::string_view key) const {
    auto found = values.find(key);
    // The pointer refers into the map: it stays valid while other keys come and go, but not after
    // this key is removed or the map is cleared.
    return found == values.end() ? nullptr : &found->second;
  }
  void Set(std::string_view key, SaveValue value) {
    // An existing key gets the new value, whatever type it held before.
    values.insert_or_assign(std::string(key), std::move(value));
  }
  bool Remove(std::string_view key) {
    auto found = values.find(key);
    if (found == values.end()) return false;
    values.erase(found);
    return true;
  }
  void Clear() { values.clear(); }

  [[nodiscard]] std::size_t Count() const noexcept { return values.size(); }
  [[nodiscard]] bool Empty() const noexcept { return values.empty(); }
  [[nodiscard]] Map::const_iterator begin() const { return values.begin(); }
  [[nodiscard]] Map::const_iterator end() const { return values.end(); }

  bool operator==(const SaveData&) const = default;

 private:
  Map values;
};

}  // namespace vorn
