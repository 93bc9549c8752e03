#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <ranges>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/pool/PoolManager.h"
#include "engine/scene/Ref.h"

// Random picks and copies over lists and arrays (any random-access container). Indices are
// drawn uniformly from the engine's random generator. A pick with nothing to choose from (an
// empty list, or every position excluded) logs a warning and returns a default-constructed
// element, with the index set to -1.
namespace vorn::ListExtentions {

namespace detail {
void WarnNothingToChoose();
}  // namespace detail

template <typename List>
using Element = std::ranges::range_value_t<List>;

template <typename List>
[[nodiscard]] Element<List> GetRandom(const List& list, int& index) {
  const int count = static_cast<int>(std::ranges::size(list));
  if (count == 0) {
    detail::WarnNothingToChoose();
    index = -1;
    return Element<List>{};
  }
  index = engine::Random::Range(0, count);
  return list[static_cast<std::size_t>(index)];
}

template <typename List>
[[nodiscard]] Element<List> GetRandom(const List& list) {
  int index = 0;
  return GetRandom(list, index);
}

// Chooses among the positions not in `notIncludedIndexes`; `index` receives the position of the
// choice among those remaining candidates (the list without the excluded positions, in order),
// not its position in the list.
template <typename List>
[[nodiscard]] Element<List> GetRandom(const List& list, const std::vector<int>& notIncludedIndexes,
                                      int& index) {
  std::vector<std::size_t> candidates;
  const int count = static_cast<int>(std::ranges::size(list));
  for (int i = 0; i < count; ++i) {
    if (std::find(notIncludedIndexes.begin(), notIncludedIndexes.end(), i) ==
        notIncludedIndexes.end()) {
      candidates.push_back(static_cast<std::size_t>(i));
    }
  }
  if (candidates.empty()) {
    detail::WarnNothingToChoose();
    index = -1;
    return Element<List>{};
  }
  index = engine::Random::Range(0, static_cast<int>(candidates.size()));
  return list[candidates[static_cast<std::size_t>(index)]];
}

template <typename List>
[[nodiscard]] Element<List> GetRandom(const List& list,
                                      const std::vector<int>& notIncludedIndexes) {
  int index = 0;
  return GetRandom(list, notIncludedIndexes, index);
}

template <typename T>
[[nodiscard]] T GetRandomAndRemove(std::vector<T>& list) {
  int index = 0;
  T chosen = GetRandom(list, index);
  if (index >= 0) list.erase(list.begin() + index);
  return chosen;
}

// Returns every element still alive to its object pool, then empties the list. The elements are
// pooled objects or their components (GameObject or any Component type).
template <typename T>
void DespawnCachedList(std::vector<engine::Ref<T>>& list) {
  for (const engine::Ref<T>& element : list) {
    if (T* alive = element.Get()) engine::PoolManager::Despawn(*alive);
  }
  list.clear();
}

// A shallow copy: the same elements (pointers stay pointers to the same objects).
template <typename List>
[[nodiscard]] List Clone(const List& list) {
  return list;
}

template <typename T>
concept Cloneable = requires(const T& element) {
  { element.Clone() } -> std::convertible_to<T>;
};

// A new list holding each element's own Clone().
template <Cloneable T>
[[nodiscard]] std::vector<T> DeepClone(const std::vector<T>& list) {
  std::vector<T> clones;
  clones.reserve(list.size());
  for (const T& element : list) clones.push_back(element.Clone());
  return clones;
}

}  // namespace vorn::ListExtentions
