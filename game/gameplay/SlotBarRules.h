#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "game/gameplay/MatchObjectType.h"

namespace vorn {

// The slot bar's rules on colours alone, so that the bar and the level solver play by one copy.
// A bar is its cars' colours in bar order; an empty entry is a car that does not count for the
// question asked (merging, or still driving to its slot).
class SlotBarRules {
 public:
  using Bar = std::span<const std::optional<MatchObjectType>>;

  // Where a taken car of `colour` goes: right after the last car of its colour, else at the end.
  [[nodiscard]] static std::size_t InsertionIndex(Bar bar, MatchObjectType colour);
  // The bar positions of the cars that merge: the first MERGE_COUNT cars of `colour`, in bar
  // order; none when there are fewer.
  [[nodiscard]] static std::vector<std::size_t> MergingIndices(Bar resting, MatchObjectType colour);
  // Whether this many resting cars, after an arrival that made no triple, end the level.
  [[nodiscard]] static bool IsFull(std::size_t resting, int slotCount) noexcept {
    return static_cast<long long>(resting) >= static_cast<long long>(slotCount);
  }
};

}  // namespace vorn
