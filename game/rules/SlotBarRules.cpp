/*
 * Decides from colours alone where an arriving car goes, which cars it merges with and whether it
 * fills the bar; Decide() tests for a merge first, so a car that merges is never reported as
 * filling it.
 */
#include "game/rules/SlotBarRules.h"

#include "game/rules/Tuning.h"

namespace vorn::rules {

std::size_t SlotBarRules::InsertionIndex(Bar bar, MatchObjectType colour) {
  for (std::size_t i = bar.size(); i-- > 0;)
    if (bar[i] == colour) return i + 1;
  return bar.size();
}

BarDecision SlotBarRules::Decide(Bar bar, MatchObjectType colour, int slotCount) {
  BarDecision decision;
  decision.index = InsertionIndex(bar, colour);
  std::vector<std::size_t> same;
  for (std::size_t i = 0; i < bar.size(); ++i)
    if (bar[i] == colour) same.push_back(i);
  if (same.size() + 1 >= static_cast<std::size_t>(Tuning::MERGE_COUNT)) {
    same.resize(static_cast<std::size_t>(Tuning::MERGE_COUNT) - 1);
    decision.partners = std::move(same);
    return decision;
  }
  // Starts at 1 for the arriving car: with 4 kept cars, 5 slots are full.
  std::size_t keeping = 1;
  for (const auto& entry : bar) keeping += entry.has_value() ? 1 : 0;
  decision.full = IsFull(keeping, slotCount);
  return decision;
}

}  // namespace vorn::rules
