#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "game/rules/FreeLanes.h"
#include "game/rules/PlayRules.h"

namespace vorn::rules {

// Looks for a winning line in which every drag takes a car off the board. Every car needs at
// least one drag, so such a line is a shortest one whenever it exists; the solver's A* finds it
// too, but in one fixed order, and a wrong early choice can hide it behind a dead subtree of
// millions of states. The probe instead dives depth first (first in the rules' order of drags)
// and starts again in a shuffled order with twice the allowance each time it gives up, remembering
// the states it has explored to the end without a win, so no dead end is explored twice.
class LineProbe {
 public:
  struct Limits {
    std::size_t states = 0;  // states entered, over all restarts
    std::size_t bytes = 0;   // memory for the dead ends and the dive
    std::function<bool()> outOfTime;
  };
  struct Result {
    std::optional<std::vector<Move>> line;
    bool exhausted = false;  // no line of leaving drags exists
    std::size_t states = 0;
    std::size_t bytes = 0;
  };

  LineProbe(const PlayRules& rules, const FreeLanes& lanes) : rules_(rules), lanes_(lanes) {}

  // From a state whose free lanes are canonical.
  [[nodiscard]] Result Find(const PlayState& start, const Limits& limits) const;

 private:
  const PlayRules& rules_;
  const FreeLanes& lanes_;
};

}  // namespace vorn::rules
