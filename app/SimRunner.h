#pragma once
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SimMoves.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "game/core/MovementState.h"
#include "game/rules/WinRating.h"

namespace vorn {
class Board;
class GameFailedEvent;
class GameWonEvent;
class MatchCompleteEvent;
class Vehicle;
class VehicleMovementStateChangeEvent;
class VehicleTakeOutEvent;
}  // namespace vorn

namespace vorn::app {

// Plays a loaded, ready level: drags the cars the moves name through injected touches, one
// finger at a time, and writes every event of the turn as a JSON line.
class SimRunner {
 public:
  enum class Result { Won, Failed, Incomplete };

  // `stream` may be null: nothing is written.
  SimRunner(Board& played, const LevelLayout& level, std::vector<SimMove> plan,
            std::optional<float> moveGap, std::FILE* stream);
  ~SimRunner();
  SimRunner(const SimRunner&) = delete;
  SimRunner& operator=(const SimRunner&) = delete;

  // Runs frames until the level ends, or nothing more can happen; writes the result line.
  // With `until`, runs exactly until that many game seconds after the level was ready instead,
  // whatever happens meanwhile (moves still to come then are not made).
  Result Run(std::optional<double> until = std::nullopt);

  // The same, for a caller that steps the frames itself: BeforeFrame before each frame (it
  // starts moves and moves the finger), AfterFrame after it (false once the run is over), then
  // Finish, which writes the result line.
  void BeforeFrame();
  [[nodiscard]] bool AfterFrame(std::optional<double> until = std::nullopt);
  Result Finish();

  // How much the saved star counter has risen since the level was ready.
  [[nodiscard]] int Stars() const;
  // The rating and gold of the level once it is won.
  [[nodiscard]] std::optional<rules::WinReward> Reward() const;
  // Game seconds since the level was ready to play, to the millisecond.
  [[nodiscard]] double Now() const;

  // Game seconds the level may take before the run counts as incomplete.
  static constexpr float MAX_SECONDS = 600;
  // How long the board must stay quiet after the last move before giving up.
  static constexpr float SETTLE_SECONDS = 3;
  // How long after the end stars may still be on their way to the saved counter.
  static constexpr float STAR_SETTLE_SECONDS = 1.5f;

 private:
  struct Tracked {
    engine::Ref<Vehicle> vehicle;
    MovementState state;
    bool hidden;
    bool onSlot;
  };
  struct Drag {
    int frame = -1;  // -1: no finger down
    engine::Vec3 from{0}, to{0};
    std::string car;
    bool started = false;  // the car set off (or bumped where it stands)
  };

  void OnStateChange(const VehicleMovementStateChangeEvent& event);
  void OnTakeOut(const VehicleTakeOutEvent& event);
  void OnMerge(const MatchCompleteEvent& event);
  void OnWon(const GameWonEvent& event);
  void OnFailed(const GameFailedEvent& event);

  void Track(Vehicle& vehicle, bool emitted);
  void Poll();
  [[nodiscard]] bool Quiet() const;
  [[nodiscard]] Vehicle* Find(const std::string& id) const;
  [[nodiscard]] bool NextMoveCanStart() const;
  bool TryStartMove();
  bool Undo();
  bool Hint();
  bool AddSlot();
  void StepDrag();
  void Print(nlohmann::ordered_json line);

  engine::Ref<Board> board;
  std::vector<SimMove> moves;
  std::optional<float> gap;
  std::FILE* out;
  std::map<std::string, Tracked> cars;
  std::vector<std::string> pipes;
  std::size_t nextMove = 0;
  Drag drag;
  double startTime = 0;
  std::optional<Result> ended;
  int merges = 0;
  int savedStarsAtStart = 0;
  double quietSince = -1;
  // When the level ended or play gave up.
  std::optional<double> endedAt;
};

}  // namespace vorn::app
