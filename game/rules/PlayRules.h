#pragma once
#include <optional>
#include <vector>

#include "game/rules/BoardGeometry.h"
#include "game/rules/PlayState.h"
#include "game/rules/SlotBarRules.h"

namespace vorn::rules {

// One drag: a car of BoardGeometry::Cars(), towards its front or its back.
struct Move {
  int car = 0;
  bool forwards = true;
  friend bool operator==(const Move&, const Move&) = default;
};

// What a bumped car ran into.
struct Obstacle {
  enum class Kind { Car, Block, Pipe, RoadEnd };  // RoadEnd: a road cell that leads nowhere
  Kind kind = Kind::RoadEnd;
  int index = 0;  // the car in Cars(), the block, or the pipe
};

// What one drag does, decided the moment it starts.
struct Outcome {
  enum class Kind {
    Stuck,  // something stands right in front of it: it bumps where it is
    Bump,   // it drives to `to` and bumps into `hit`
    Leave,  // it drives to `to`, reaches `roadCell` and leaves the board
  };
  Kind kind = Kind::Stuck;
  Move move;
  int from = 0, to = 0;  // its centre along its axis, in units
  int direction = 1;     // +1 driving towards growing coordinates
  Obstacle hit;          // Stuck and Bump
  GridPos roadCell{0, 0};
  BarDecision bar;            // Leave: what the bar does with it
  std::vector<int> revealed;  // cars whose colour shows now
  std::vector<int> emitted;   // cars the pipes push out now
  PlayState next;

  [[nodiscard]] bool Changed() const noexcept { return kind != Kind::Stuck; }
};

// The rules of play over PlayState, one drag at a time. A drag is decided when it starts: where
// the straight drive stops (the first obstacle its cast meets, measured in whole steps from where
// it stands), whether it reaches a road cell with a path to the exit row within the turn limit,
// and, for a car that leaves, what the bar does with it, in leaving order. Then pipes push out
// their next car into a free mouth and hidden cars with a free cell in front or behind show their
// colour. Cars that are leaving take no room on the board from that moment: the game animates
// them away while the next drags are already decided.
class PlayRules {
 public:
  explicit PlayRules(const BoardGeometry& geometry) : board(geometry) {}

  [[nodiscard]] PlayState Initial() const;
  // Drags of every car that can be dragged now, both ways.
  [[nodiscard]] std::vector<Move> Moves(const PlayState& state) const;
  // What the drag does; none when the car cannot be dragged (not on the board, hidden, or the
  // level is over).
  [[nodiscard]] std::optional<Outcome> Drag(const PlayState& state, Move move) const;
  // The state after the drag when it changes anything.
  [[nodiscard]] std::optional<PlayState> Apply(const PlayState& state, Move move) const;
  // The bar fills before any colour can complete a triple, whatever leaves the board next.
  [[nodiscard]] bool Doomed(const PlayState& state) const;
  // Whether a box holds a car (other than `self`) or, unless `carsOnly`, a block or a pipe.
  [[nodiscard]] bool Occupied(const PlayState& state, const Rect& box, int self,
                              bool carsOnly) const;

  [[nodiscard]] const BoardGeometry& Board() const noexcept { return board; }

 private:
  void Settle(PlayState& state, Outcome* outcome) const;
  void Leave(PlayState& state, Outcome& outcome) const;

  const BoardGeometry& board;
};

}  // namespace vorn::rules
