/*
 * Both rules scan the bar's colours and keep no state; an empty entry never equals a colour, so it
 * is passed over but still holds its index.
 */
#include "game/gameplay/SlotBarRules.h"

#include "game/core/VornConstants.h"

namespace vorn {

std::size_t SlotBarRules::InsertionIndex(Bar bar, MatchObjectType colour) {
  // Scans from the back, so the first hit is the last car of the colour: red, blue, red, green
  // with red gives 3.
  for (std::size_t i = bar.size(); i-- > 0;)
    if (bar[i] == colour) return i + 1;
  return bar.size();
}

std::vector<std::size_t> SlotBarRules::MergingIndices(Bar resting, MatchObjectType colour) {
  std::vector<std::size_t> indices;
  for (std::size_t i = 0; i < resting.size(); ++i) {
    if (resting[i] != colour) continue;
    indices.push_back(i);
    if (indices.size() == static_cast<std::size_t>(VornConstants::MERGE_COUNT)) return indices;
  }
  return {};
}

}  // namespace vorn
