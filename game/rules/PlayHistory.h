#pragma once
#include <optional>
#include <vector>

#include "game/rules/PlayRules.h"
#include "game/rules/PlayState.h"

namespace vorn::rules {

// The states a level went through, for undo. Undo goes back to just before the last car that
// left the board: that car is back in its place, the cars bumped since are where they were,
// hidden colours shown since hide again, and the pipes and the bar are as they were.
class PlayHistory {
 public:
  // What one undo takes back.
  struct Step {
    PlayState before;     // the state to go back to
    int car = 0;          // the car that left
    bool merged = false;  // it completed a triple (a merge the game may already have shown)
  };

  // Keeps the state before a drag that changed anything.
  void Record(const PlayState& before, const Outcome& outcome);
  // The step an undo would take back, if any car has left.
  [[nodiscard]] std::optional<Step> Last() const;
  // Forgets everything from the last car that left on; returns what was taken back.
  std::optional<Step> Undo();
  [[nodiscard]] bool Empty() const noexcept { return drags.empty(); }
  // The drags that changed anything and were not taken back.
  [[nodiscard]] int Drags() const noexcept { return static_cast<int>(drags.size()); }

 private:
  struct Drag {
    PlayState before;
    Outcome::Kind kind;
    int car;
    bool merged;
  };
  [[nodiscard]] std::optional<std::size_t> LastLeave() const;

  std::vector<Drag> drags;
};

}  // namespace vorn::rules
