#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/BoardGeometry.h"
#include "game/rules/MatchObjectType.h"

namespace vorn::rules {

// Where everything is between two drags, as a value: copy it to keep it (an undo step), compare
// keys to tell two positions apart. Cars are those of BoardGeometry::Cars().
struct PlayState {
  static constexpr std::int16_t GONE = std::numeric_limits<std::int16_t>::min();

  // A car a pipe has pushed out, still on the board.
  struct PipeCar {
    int car = 0;
    std::int16_t at = 0;
    friend bool operator==(const PipeCar&, const PipeCar&) = default;
  };
  // A car keeping a place in the bar; cars committed to merge are gone from it.
  struct BarCar {
    int car = 0;
    MatchObjectType color = MatchObjectType::Blue;
    friend bool operator==(const BarCar&, const BarCar&) = default;
  };

  std::vector<std::int16_t> at;      // parked cars: centre along the axis in units, or GONE
  std::vector<std::uint8_t> hidden;  // parked cars: 1 while the colour is hidden
  std::vector<int> emitted;          // per pipe: the cars pushed out so far (a place in the queue)
  std::vector<PipeCar> pipeCars;     // in car order
  std::vector<BarCar> bar;           // in bar order
  bool failed = false;               // the bar filled up: "OUT OF SPACE!"
  std::uint8_t extraSlots = 0;       // slots the bar gained during the level (a booster)

  // The bar's slots now: the level's and those it gained.
  [[nodiscard]] int Slots(const BoardGeometry& board) const { return board.Slots() + extraSlots; }

  // A car's centre along its axis while it is on the board.
  [[nodiscard]] std::optional<int> At(const BoardGeometry& board, int car) const;
  [[nodiscard]] bool Hidden(const BoardGeometry& board, int car) const;
  // Cars on the board or still queued: each needs at least one more drag.
  [[nodiscard]] int Remaining(const BoardGeometry& board) const;
  [[nodiscard]] bool Won(const BoardGeometry& board) const {
    return !failed && bar.empty() && Remaining(board) == 0;
  }

  // A compact encoding of everything that decides what can still happen: the cars on the board
  // and where (a bit for a car where it started), which are hidden, each pipe's place in its
  // queue, and the bar as the colours it holds (their order decides nothing). Its size does not
  // grow with the queues' lengths.
  [[nodiscard]] std::string Key(const BoardGeometry& board) const;
  // The state a key was made from, with the bar in a canonical order.
  [[nodiscard]] static PlayState FromKey(std::string_view key, const BoardGeometry& board);

  friend bool operator==(const PlayState&, const PlayState&) = default;
};

}  // namespace vorn::rules
