#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "game/rules/MatchObjectType.h"

namespace vorn::rules {

// What the bar does with a car the moment it leaves the board.
struct BarDecision {
  // Its place among the cars that keep one: right after the last car of its colour, else at the
  // end. A car that merges takes it only while it drives in.
  std::size_t index = 0;
  // It completes MERGE_COUNT of its colour with these cars (their places in the bar before it
  // came): all of them are committed to merge and take no room from the cars that leave after.
  std::vector<std::size_t> partners;
  // No triple, and with it every slot is taken: "OUT OF SPACE!".
  bool full = false;

  [[nodiscard]] bool Merges() const noexcept { return !partners.empty(); }
};

// The slot bar's rules on colours alone, shared by the bar on screen and the rules of play. A bar
// is its cars' colours in bar order; an empty entry is a car that does not count for the
// question asked (one committed to merge).
class SlotBarRules {
 public:
  using Bar = std::span<const std::optional<MatchObjectType>>;

  // The bar's decision for a car of `colour` leaving the board, judged in leaving order: cars on
  // their way count as if they were there.
  [[nodiscard]] static BarDecision Decide(Bar bar, MatchObjectType colour, int slotCount);
  // Where a taken car of `colour` goes: right after the last car of its colour, else at the end.
  [[nodiscard]] static std::size_t InsertionIndex(Bar bar, MatchObjectType colour);
  // Whether this many cars keeping a place, after a car that made no triple, fill the bar.
  [[nodiscard]] static bool IsFull(std::size_t cars, int slotCount) noexcept {
    return static_cast<long long>(cars) >= static_cast<long long>(slotCount);
  }
};

}  // namespace vorn::rules
