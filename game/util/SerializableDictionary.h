#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vorn {

// Wrapper for dictionary values that are stored in a form of their own (for example arrays,
// which an array of values cannot hold directly).
template <typename T>
struct SerializableDictionaryStorage {
  T data{};
};

template <typename T>
void to_json(nlohmann::json& json, const SerializableDictionaryStorage<T>& storage) {
  json = nlohmann::json{{"data", storage.data}};
}

template <typename T>
void from_json(const nlohmann::json& json, SerializableDictionaryStorage<T>& storage) {
  json.at("data").get_to(storage.data);
}

// A dictionary that authored data can store: it mirrors its pairs into two parallel arrays
// (`m_keys`, `m_values`) before it is written and rebuilds itself from them after it is read.
// The live dictionary is the truth; the arrays exist only between those two hooks. With
// TValueStorage other than TValue, each value is kept in a SerializableDictionaryStorage-like
// wrapper (a default-constructible type with a `data` member of type TValue).
template <typename TKey, typename TValue, typename TValueStorage = TValue,
          typename Hash = std::hash<TKey>, typename KeyEqual = std::equal_to<TKey>>
class SerializableDictionary {
 public:
  using Dictionary = std::unordered_map<TKey, TValue, Hash, KeyEqual>;
  using value_type = typename Dictionary::value_type;
  using iterator = typename Dictionary::iterator;
  using const_iterator = typename Dictionary::const_iterator;

  SerializableDictionary() = default;
  explicit SerializableDictionary(const Dictionary& dictionary) : m_dict(dictionary) {}

  // Inserts a default value for a missing key, like a dictionary's setter.
  TValue& operator[](const TKey& key) { return m_dict[key]; }
  // Throws std::out_of_range for a missing key.
  [[nodiscard]] const TValue& At(const TKey& key) const { return m_dict.at(key); }
  [[nodiscard]] TValue& At(const TKey& key) { return m_dict.at(key); }

  // Throws std::invalid_argument when the key is already present.
  void Add(const TKey& key, TValue value) {
    if (!m_dict.try_emplace(key, std::move(value)).second) {
      throw std::invalid_argument("SerializableDictionary: the key is already present");
    }
  }
  [[nodiscard]] bool ContainsKey(const TKey& key) const { return m_dict.contains(key); }
  // True when the dictionary holds this exact pair.
  [[nodiscard]] bool Contains(const value_type& pair) const {
    auto found = m_dict.find(pair.first);
    return found != m_dict.end() && found->second == pair.second;
  }
  bool Remove(const TKey& key) { return m_dict.erase(key) > 0; }
  bool TryGetValue(const TKey& key, TValue& value) const {
    auto found = m_dict.find(key);
    if (found == m_dict.end()) return false;
    value = found->second;
    return true;
  }
  void Clear() { m_dict.clear(); }
  [[nodiscard]] std::size_t Count() const { return m_dict.size(); }
  [[nodiscard]] std::vector<TKey> Keys() const {
    std::vector<TKey> keys;
    keys.reserve(m_dict.size());
    for (const auto& pair : m_dict) keys.push_back(pair.first);
    return keys;
  }
  [[nodiscard]] std::vector<TValue> Values() const {
    std::vector<TValue> values;
    values.reserve(m_dict.size());
    for (const auto& pair : m_dict) values.push_back(pair.second);
    return values;
  }

  iterator begin() { return m_dict.begin(); }
  iterator end() { return m_dict.end(); }
  const_iterator begin() const { return m_dict.begin(); }
  const_iterator end() const { return m_dict.end(); }

  // Later pairs of the source overwrite earlier ones with the same key.
  template <typename Pairs>
  void CopyFrom(const Pairs& pairs) {
    m_dict.clear();
    for (const auto& [key, value] : pairs) m_dict[key] = value;
  }

  void OnBeforeSerialize() {
    std::vector<TKey> keys;
    std::vector<TValueStorage> values;
    keys.reserve(m_dict.size());
    values.reserve(m_dict.size());
    for (const auto& [key, value] : m_dict) {
      keys.push_back(key);
      values.push_back(ToStorage(value));
    }
    m_keys = std::move(keys);
    m_values = std::move(values);
  }

  // Rebuilds from the arrays only when both are present and of equal length (a repeated key
  // keeps its last value), then drops them; otherwise nothing changes.
  void OnAfterDeserialize() {
    if (!m_keys || !m_values || m_keys->size() != m_values->size()) return;
    m_dict.clear();
    for (std::size_t i = 0; i < m_keys->size(); ++i) {
      m_dict[(*m_keys)[i]] = FromStorage((*m_values)[i]);
    }
    m_keys.reset();
    m_values.reset();
  }

  // The stored form, as the serialiser sees it between the two hooks.
  [[nodiscard]] const std::optional<std::vector<TKey>>& StoredKeys() const { return m_keys; }
  [[nodiscard]] const std::optional<std::vector<TValueStorage>>& StoredValues() const {
    return m_values;
  }
  void SetStored(std::optional<std::vector<TKey>> keys,
                 std::optional<std::vector<TValueStorage>> values) {
    m_keys = std::move(keys);
    m_values = std::move(values);
  }

 private:
  static constexpr bool STORED_AS_IS = std::is_same_v<TValue, TValueStorage>;

  static TValueStorage ToStorage(const TValue& value) {
    if constexpr (STORED_AS_IS) {
      return value;
    } else {
      TValueStorage storage{};
      storage.data = value;
      return storage;
    }
  }
  static TValue FromStorage(const TValueStorage& storage) {
    if constexpr (STORED_AS_IS) {
      return storage;
    } else {
      return storage.data;
    }
  }

  Dictionary m_dict;
  std::optional<std::vector<TKey>> m_keys;
  std::optional<std::vector<TValueStorage>> m_values;
};

// The stored form in authored JSON: {"keys": [...], "values": [...]}. Reading goes through
// OnAfterDeserialize, so arrays of different lengths leave the dictionary empty.
template <typename TKey, typename TValue, typename TValueStorage, typename Hash, typename KeyEqual>
void to_json(nlohmann::json& json,
             const SerializableDictionary<TKey, TValue, TValueStorage, Hash, KeyEqual>& dict) {
  SerializableDictionary<TKey, TValue, TValueStorage, Hash, KeyEqual> copy = dict;
  copy.OnBeforeSerialize();
  json = nlohmann::json{{"keys", *copy.StoredKeys()}, {"values", *copy.StoredValues()}};
}

template <typename TKey, typename TValue, typename TValueStorage, typename Hash, typename KeyEqual>
void from_json(const nlohmann::json& json,
               SerializableDictionary<TKey, TValue, TValueStorage, Hash, KeyEqual>& dict) {
  std::optional<std::vector<TKey>> keys;
  std::optional<std::vector<TValueStorage>> values;
  if (json.contains("keys")) keys = json.at("keys").get<std::vector<TKey>>();
  if (json.contains("values")) values = json.at("values").get<std::vector<TValueStorage>>();
  dict.SetStored(std::move(keys), std::move(values));
  dict.OnAfterDeserialize();
}

}  // namespace vorn
