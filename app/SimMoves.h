#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/LevelLayout.h"

namespace vorn::app {

// One drag of the simulation: the car's id ("c1", or "p1.2" for the second car pipe p1 emits)
// and whether it is dragged towards its front (+) or its back (-).
struct SimMove {
  std::string car;
  bool forwards = true;
  // Not a drag but a booster, as its button uses it: "undo" takes back everything since the
  // last car that left, "hint" asks for the next drag and prints it, "slot" gives the bar one
  // more slot.
  enum class Booster { None, Undo, Hint, Slot };
  Booster booster = Booster::None;
};

// Parses "c1+,p1.2-,undo,hint,slot,..." against the level: every id must name a car of the level or
// a car one of its pipes will emit. Fills `error` with one line when it can't.
[[nodiscard]] std::optional<std::vector<SimMove>> ParseSimMoves(std::string_view text,
                                                                const LevelLayout& level,
                                                                std::string& error);

}  // namespace vorn::app
