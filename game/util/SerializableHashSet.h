/*
 * Wraps an unordered set with in-place set algebra, comparisons against a range, and a JSON form.
 * Lookups and changes work on the live set, while an optional array carries items in and out of
 * storage. Reading JSON fills that array through SetStored and then calls OnAfterDeserialize,
 * which moves the items into the set by way of CopyFrom. Writing JSON reads the live set directly.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vorn {

// A hash set that authored data can store: mirrored into the array `m_keys` before it is
// written, rebuilt from it after it is read. The set operations take any range of T.
template <typename T, typename Hash = std::hash<T>, typename KeyEqual = std::equal_to<T>>
class SerializableHashSet {
 public:
  using HashSet = std::unordered_set<T, Hash, KeyEqual>;
  using const_iterator = typename HashSet::const_iterator;

  SerializableHashSet() = default;
  explicit SerializableHashSet(const HashSet& set) : m_hashSet(set) {}

  // False means an equal item was already there, and the set keeps that one.
  bool Add(const T& item) { return m_hashSet.insert(item).second; }
  bool Remove(const T& item) { return m_hashSet.erase(item) > 0; }
  [[nodiscard]] bool Contains(const T& item) const { return m_hashSet.contains(item); }
  void Clear() { m_hashSet.clear(); }
  [[nodiscard]] std::size_t Count() const { return m_hashSet.size(); }
  // Iteration is const because changing an item in place could break its hash position; the order
  // is unspecified.
  const_iterator begin() const { return m_hashSet.begin(); }
  const_iterator end() const { return m_hashSet.end(); }

  template <typename Range>
  void ExceptWith(const Range& other) {
    for (const T& item : other) m_hashSet.erase(item);
  }
  template <typename Range>
  void IntersectWith(const Range& other) {
    HashSet kept;
    // Walking the other range needs one lookup per item and no set built from it; repeats collapse
    // in kept.
    for (const T& item : other) {
      if (m_hashSet.contains(item)) kept.insert(item);
    }
    m_hashSet = std::move(kept);
  }
  template <typename Range>
  void UnionWith(const Range& other) {
    for (const T& item : other) m_hashSet.insert(item);
  }
  template <typename Range>
  void SymmetricExceptWith(const Range& other) {
    // Repeats must be removed first: with {1} and the range 2, 2, the second 2 would otherwise
    // erase the one just inserted.
    for (const T& item : Distinct(other)) {
      if (!m_hashSet.erase(item)) m_hashSet.insert(item);
    }
  }
  template <typename Range>
  [[nodiscard]] bool IsSubsetOf(const Range& other) const {
    // The range may offer no fast lookup, so it is hashed once before the items are tested against
    // it.
    const HashSet others = Distinct(other);
    for (const T& item : m_hashSet) {
      if (!others.contains(item)) return false;
    }
    return true;
  }
  template <typename Range>
  [[nodiscard]] bool IsSupersetOf(const Range& other) const {
    // An empty range passes, since the empty set is a subset of every set.
    for (const T& item : other) {
      if (!m_hashSet.contains(item)) return false;
    }
    return true;
  }
  template <typename Range>
  [[nodiscard]] bool IsProperSubsetOf(const Range& other) const {
    // Being a subset leaves equality possible, so the range must also have more distinct items:
    // {1} against 1, 1 is not proper.
    return IsSubsetOf(other) && Distinct(other).size() > m_hashSet.size();
  }
  template <typename Range>
  [[nodiscard]] bool IsProperSupersetOf(const Range& other) const {
    return IsSupersetOf(other) && Distinct(other).size() < m_hashSet.size();
  }
  template <typename Range>
  [[nodiscard]] bool Overlaps(const Range& other) const {
    for (const T& item : other) {
      if (m_hashSet.contains(item)) return true;
    }
    return false;
  }
  template <typename Range>
  [[nodiscard]] bool SetEquals(const Range& other) const {
    // A superset with the same number of distinct items has no room for extras, so the two are
    // equal.
    return IsSupersetOf(other) && Distinct(other).size() == m_hashSet.size();
  }

  template <typename Range>
  void CopyFrom(const Range& items) {
    m_hashSet.clear();
    for (const T& item : items) m_hashSet.insert(item);
  }

  // Replaces whatever the array held before; the live set stays as it is.
  void OnBeforeSerialize() { m_keys = std::vector<T>(m_hashSet.begin(), m_hashSet.end()); }
  // Rebuilds only when the array is present (duplicates collapse), then drops it.
  void OnAfterDeserialize() {
    // An absent array leaves the set untouched, whereas a present but empty one clears it.
    if (!m_keys) return;
    CopyFrom(*m_keys);
    m_keys.reset();
  }

  [[nodiscard]] const std::optional<std::vector<T>>& StoredKeys() const { return m_keys; }
  void SetStored(std::optional<std::vector<T>> keys) { m_keys = std::move(keys); }

 private:
  template <typename Range>
  static HashSet Distinct(const Range& range) {
    return HashSet(std::begin(range), std::end(range));
  }

  HashSet m_hashSet;
  std::optional<std::vector<T>> m_keys;
};

// The stored form in authored JSON: {"keys": [...]}.
template <typename T, typename Hash, typename KeyEqual>
void to_json(nlohmann::json& json, const SerializableHashSet<T, Hash, KeyEqual>& set) {
  // Builds the array from the iterators, so a const set can be written without filling its stored
  // array.
  json = nlohmann::json{{"keys", std::vector<T>(set.begin(), set.end())}};
}

template <typename T, typename Hash, typename KeyEqual>
void from_json(const nlohmann::json& json, SerializableHashSet<T, Hash, KeyEqual>& set) {
  std::optional<std::vector<T>> keys;
  // Without "keys" the optional stays empty and the target keeps its items; a failed conversion
  // throws before the target is touched.
  if (json.contains("keys")) keys = json.at("keys").get<std::vector<T>>();
  set.SetStored(std::move(keys));
  set.OnAfterDeserialize();
}

}  // namespace vorn
