#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SolverBoard.h"

namespace vorn::app {

// Where everything is after a move has settled. Cars are those of SolverBoard::Cars().
struct SolverState {
  static constexpr std::int16_t NOT_YET = -1;  // a pipe's car still in its queue
  static constexpr std::int16_t GONE = -2;     // in the bar or merged
  std::vector<std::int16_t> at;                // each car's centre along its axis, in units
  std::vector<std::uint8_t> hidden;            // 1 while a car's colour is hidden
  std::vector<std::uint8_t> bar;               // colours of the cars in the bar, in bar order
  bool failed = false;                         // the bar filled up: "OUT OF SPACE!"
  // Not part of the key: cars in the bar when the last arrival parked, before any merge.
  int arrivalBarSize = 0;

  [[nodiscard]] std::string Key() const;
  // Cars on the board or still queued: each needs at least one more drag.
  [[nodiscard]] int Remaining() const;
  [[nodiscard]] bool Won() const { return !failed && Remaining() == 0; }
};

// One drag: car index in SolverBoard::Cars(), towards its front or its back.
struct SolverMove {
  int car = 0;
  bool forwards = true;
  friend bool operator==(const SolverMove&, const SolverMove&) = default;
};

// The game's rules over SolverState, one drag at a time, each played until everything settles:
// the straight drive and where a bump stops it, the road path with its turn limit (the game's
// own path search), the bar's insertion and merges (the game's own bar rules), pipes pushing
// out their next car, hidden colours revealed. With one drag at a time nothing waits on the
// road, so a car that reaches a road cell with a path simply leaves the board.
class SolverRules {
 public:
  explicit SolverRules(const SolverBoard& start) : board(start) {}

  [[nodiscard]] SolverState Initial() const;
  // Drags of every car that can be dragged now, both ways.
  [[nodiscard]] std::vector<SolverMove> Moves(const SolverState& state) const;
  // The settled state after the move; none when it changes nothing (a car that is not free, or
  // that bumps into what stands right in front of it).
  [[nodiscard]] std::optional<SolverState> Apply(const SolverState& state, SolverMove move) const;
  // The bar fills before any colour can complete a triple, whatever leaves the board next.
  [[nodiscard]] bool Doomed(const SolverState& state) const;

  [[nodiscard]] const SolverBoard& Board() const noexcept { return board; }

 private:
  // Frames of driving from `centre` towards `direction` until the cast meets `along`, the near
  // face (in driving coordinates) of something ahead.
  [[nodiscard]] static int FramesUntil(int nearFace, int drivingCentre, int length);
  void Settle(SolverState& state) const;
  [[nodiscard]] bool Occupied(const SolverState& state, const SolverBoard::Rect& box, int self,
                              bool carsOnly) const;

  const SolverBoard& board;
};

}  // namespace vorn::app
