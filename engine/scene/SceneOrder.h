#pragma once
#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

class Component;

// Where a component comes in a depth-first walk of the loaded scenes (in load order, the
// persistent scene last): the scene's place, the sibling index of each object down to its own,
// then the component's place on its object. Lists kept outside the scenes use it to give the
// order a walk would.
[[nodiscard]] std::vector<int> ScenePosition(const Component& component);

// Puts [first, last) of component pointers in walk order.
template <class It>
void SortInSceneOrder(It first, It last) {
  using Pointer = typename std::iterator_traits<It>::value_type;
  std::vector<std::pair<std::vector<int>, Pointer>> placed;
  for (It it = first; it != last; ++it) placed.emplace_back(ScenePosition(**it), *it);
  std::sort(placed.begin(), placed.end());
  for (const auto& [position, component] : placed) *first++ = component;
}

// Sorts by `less`, and components that `less` does not tell apart in walk order, as a stable
// sort of a walk's findings would. Ties are rare, so scene positions are worked out only for them.
template <class Pointer, class Less>
void SortWithTiesInSceneOrder(std::vector<Pointer>& items, Less less) {
  std::sort(items.begin(), items.end(), less);
  for (auto first = items.begin(); first != items.end();) {
    const auto last = std::find_if(first + 1, items.end(),
                                   [&](const Pointer& item) { return less(*first, item); });
    if (last - first > 1) SortInSceneOrder(first, last);
    first = last;
  }
}

}  // namespace engine
