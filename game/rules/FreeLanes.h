#pragma once
#include <algorithm>
#include <vector>

#include "game/rules/BoardGeometry.h"
#include "game/rules/PlayRules.h"
#include "game/rules/PlayState.h"

namespace vorn::rules {

// Lanes whose cars' places decide nothing but their order. A lane is the line of parked cars of
// one axis and one lateral; it is free when nothing else can ever reach the strip its cars drive
// in (no car of another lane, no car a pipe pushes out, no pipe mouth, no hidden car's reveal
// test, no hidden car of its own). Cars in a lane never pass each other, so in a free lane a car
// leaves exactly when no car or fixed obstacle of the lane stands between it and the lot's edge,
// wherever the cars stand, and a bump changes nothing that matters. The search may then put the
// cars of free lanes back where they started: two states that differ only there have the same
// futures, drag for drag.
class FreeLanes {
 public:
  explicit FreeLanes(const BoardGeometry& board);

  // Whether parked car `car` is in a free lane.
  [[nodiscard]] bool Free(int car) const noexcept {
    return free_[static_cast<std::size_t>(car)] != 0;
  }
  [[nodiscard]] bool Any() const noexcept { return any_; }
  // Whether every parked car is in a free lane.
  [[nodiscard]] bool All() const noexcept {
    return std::all_of(free_.begin(), free_.end(), [](char f) { return f != 0; });
  }
  // Puts the cars of free lanes that are still on the board back at their starts.
  void Canonicalize(PlayState& state) const;
  // Whether a drag of a free lane's car may leave: the car is the first on the board at that
  // end of its lane and no fixed obstacle stands in the way. Its other drags only bump.
  [[nodiscard]] bool MayLeave(const PlayState& state, Move move) const;

 private:
  // Where a free lane's car stands among its lane's cars, in order of their starts, and whether
  // it can reach the lot's edge below (towards shrinking coordinates) and above.
  struct Place {
    int lane = -1;
    int index = 0;
    bool openBelow = false, openAbove = false;
  };

  const BoardGeometry& board_;
  std::vector<std::vector<int>> lanes_;
  std::vector<Place> places_;
  std::vector<char> free_;
  bool any_ = false;
};

}  // namespace vorn::rules
