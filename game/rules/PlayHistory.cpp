/*
 * Keeps the drags that changed something, with the state before each, and undoes by cutting the
 * list back at the last car that left.
 */
#include "game/rules/PlayHistory.h"

namespace vorn::rules {

void PlayHistory::Record(const PlayState& before, const Outcome& outcome) {
  if (!outcome.Changed()) return;
  drags.push_back({before, outcome.kind, outcome.move.car, outcome.bar.Merges()});
}

std::optional<std::size_t> PlayHistory::LastLeave() const {
  for (std::size_t i = drags.size(); i-- > 0;)
    if (drags[i].kind == Outcome::Kind::Leave) return i;
  return std::nullopt;
}

std::optional<PlayHistory::Step> PlayHistory::Last() const {
  const std::optional<std::size_t> at = LastLeave();
  if (!at) return std::nullopt;
  const Drag& drag = drags[*at];
  return Step{drag.before, drag.car, drag.merged};
}

std::optional<PlayHistory::Step> PlayHistory::Undo() {
  std::optional<Step> step = Last();
  // Drops that leave and the bumps after it: of bump, leave, bump, one entry stays.
  if (step) drags.resize(*LastLeave());
  return step;
}

}  // namespace vorn::rules
