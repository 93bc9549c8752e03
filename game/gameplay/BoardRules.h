#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "game/rules/Hint.h"
#include "game/rules/LevelRules.h"
#include "game/rules/PlayHistory.h"
#include "game/rules/PlayState.h"

namespace vorn {

class Board;
class SlotsHandler;
class Vehicle;

// How a car is to animate a drag the rules have decided.
struct DrivePlan {
  rules::Outcome::Kind kind = rules::Outcome::Kind::Stuck;
  engine::Vec3 target{0};               // where its straight drive ends, in the board's space
  engine::Ref<engine::GameObject> hit;  // what it bumps into; empty at a road that leads nowhere
  GridPos roadCell{0, 0};               // Leave: the road cell it drives onto
};

// The rules of play for one board, on the board's root. Every drag is asked here and decided at
// once (where the car stops, whether it leaves, what the bar does, what is revealed, what the
// pipes push out); the scene then animates the answer at any frame rate. Cars decided earlier
// still move through the lot while later drags are decided, so a car waits to start until none
// of them will pass through the area it sweeps: nothing overlaps on screen, and the outcome of a
// line of drags does not depend on how quickly they come.
class BoardRules final : public engine::Component {
 public:
  // What a hint says when no order of drags wins from the position.
  static constexpr const char* NO_WINNING_MOVE = "NO WINNING MOVE";

  explicit BoardRules(const LevelLayout& level);

  // The drag's plan, with the rules' state moved on; none when the car cannot be dragged (hidden,
  // not on this board, or the level is lost).
  [[nodiscard]] std::optional<DrivePlan> Drag(Vehicle& car, bool forwards);
  // Which way a drag of the car would take it off the board now: towards its front (true) when
  // that leaves, else towards its back when that does; none when neither does.
  [[nodiscard]] std::optional<bool> WayOut(const Vehicle& car) const;
  // Whether the car may drive now: no car decided before it still has to pass through what it
  // sweeps.
  [[nodiscard]] bool ClearToGo(const Vehicle& car) const;
  // The car has finished its straight drive (stopped, or reached the road).
  void Arrived(const Vehicle& car);
  // Takes back everything since the last car that left: it comes back from the bar to its
  // place, the cars bumped since go back, hidden colours hide again, the pipes take back what
  // they pushed out since. Only while nothing on the board moves, and not when that car
  // completed a triple; false then.
  // Returns the id of the car that came back.
  std::optional<std::string> Undo();
  [[nodiscard]] bool CanUndo() const;

  // The drags of the line played so far that changed anything; an undo takes its drags back.
  [[nodiscard]] int DragsPlayed() const noexcept { return history.Drags(); }
  // The extra slot booster: the bar gains a slot for the rest of the level, in the rules and on
  // screen. False once the level is lost or won, or when the bar has MAX_SLOTS already.
  bool AddSlot();
  [[nodiscard]] bool CanAddSlot() const;
  static constexpr int MAX_SLOTS = 8;

  // The solver's next drag from the position decided so far, or that no order of drags wins
  // from it (or the search's budget ran out); counts as a booster used.
  [[nodiscard]] rules::Hint AskHint();

  // Undos, extra slots and hints used on this board.
  [[nodiscard]] int BoostersUsed() const noexcept { return boostersUsed; }
  // The fewest drags that win the level from its start, searched once on first use; the number
  // of cars (each needs a drag) when the search is beyond PAR_SEARCH_STATES.
  [[nodiscard]] int Par() const;
  static constexpr std::size_t PAR_SEARCH_STATES = 200000;

  [[nodiscard]] const rules::PlayState& State() const noexcept { return state; }
  [[nodiscard]] const rules::BoardGeometry& Geometry() const noexcept { return game->Board(); }
  [[nodiscard]] const rules::PlayRules& Rules() const noexcept { return game->Rules(); }

 protected:
  // The pipes' first cars and the hidden cars with a free neighbour show from the start.
  void OnStart() override;

 private:
  // A car whose straight drive is decided and not yet over.
  struct InFlight {
    int car;
    engine::Ref<Vehicle> vehicle;
    int to;
  };

  [[nodiscard]] Board* GetBoard() const;
  [[nodiscard]] SlotsHandler* Bar() const;
  // Puts every car on the board where `to` has it.
  void PlaceCars(const rules::PlayState& to) const;
  [[nodiscard]] Vehicle* FindVehicle(int car) const;
  [[nodiscard]] int UnitsAlong(const rules::BoardGeometry::Car& car, const Vehicle& vehicle) const;
  [[nodiscard]] engine::Vec3 LocalPoint(const rules::BoardGeometry::Car& car, int along) const;
  void Show(const rules::Outcome& outcome);
  void ReleasePipeCars(const std::vector<int>& cars) const;

  std::unique_ptr<const rules::LevelRules> game;
  rules::PlayState state;
  rules::PlayHistory history;
  std::vector<InFlight> inFlight;  // in the order they were decided
  int departures = 0;              // drags decided so far
  int boostersUsed = 0;
  mutable std::optional<int> par;
};

}  // namespace vorn
