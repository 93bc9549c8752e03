#include "SoakRun.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <random>

#include "GameSession.h"
#include "SimMoves.h"
#include "SimRunner.h"
#include "SolvedLine.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/ScopedService.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "engine/platform/TemporaryDataFolder.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventManager.h"
#include "game/core/ILevelService.h"
#include "game/core/Vorn.h"
#include "game/flow/GameStateSystem.h"
#include "game/flow/LevelSystem.h"
#include "game/gameplay/Board.h"
#include "game/gameplay/MatchObject.h"
#include "game/gameplay/SlotsHandler.h"
#include "game/rules/LevelRules.h"
#include "game/rules/Solver.h"
#include "game/rules/Tuning.h"
#include "game/ui/GameOpenLoading.h"

namespace vorn::app {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int MAX_FRAMES_TO_READY = 60 * 20;
// After a load is ready: the loading window fades and the HUD settles before counting.
constexpr int SETTLE_FRAMES = 60;
// After a level ends: the won or failed window shows before "next" or "retry" is pressed.
constexpr int WINDOW_FRAMES = 100;

long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * ::sysconf(_SC_PAGESIZE);
}

bool ReadyToPlay() {
  GameStateSystem* states = Vorn::GetSystem<GameStateSystem>();
  return states != nullptr && states->IsGameReady() &&
         engine::SceneManager::FindObjectOfType<GameOpenLoading>() == nullptr;
}

SoakRun::Counts LiveCounts() {
  return {engine::Lifecycle::LiveCount(), engine::Tweens::ActiveCount(),
          engine::RoutineScheduler::Count(), EventManager::HandlerCount()};
}

// Two cars resting in the bar closer than a car is wide, when there are.
std::optional<std::string> BarOverlap(const Board& board) {
  const engine::GameObject* bar = board.SlotBar();
  const SlotsHandler* slots = bar != nullptr ? bar->GetComponent<SlotsHandler>() : nullptr;
  if (slots == nullptr) return std::nullopt;
  std::vector<const MatchObject*> resting;
  for (const MatchObject* car : slots->MatchObjects())
    if (car != nullptr && car->OnSlot() && !car->IsMerging()) resting.push_back(car);
  for (std::size_t i = 0; i < resting.size(); ++i)
    for (std::size_t j = i + 1; j < resting.size(); ++j) {
      const engine::Vec3 apart =
          resting[i]->GetTransform().Position() - resting[j]->GetTransform().Position();
      if (glm::length(engine::Vec2(apart.x, apart.z)) < rules::Tuning::CAR_WIDTH)
        return resting[i]->GetGameObject().Name() + " and " + resting[j]->GetGameObject().Name();
    }
  return std::nullopt;
}

// The shortest winning line of a level, in sim's move syntax; none when the solver has none.
std::optional<std::vector<SimMove>> WinningLine(const LevelLayout& level) {
  std::string error;
  return SolvedLine(level, error);
}

// A player who drags any car that moves, at random, until the level ends: mostly lost. Plain
// random drags would mostly bump and stall instead.
std::vector<SimMove> RandomPlayout(const LevelLayout& level, std::mt19937& random) {
  std::string error;
  const rules::LevelRules game(level);
  const rules::PlayRules& rules = game.Rules();
  rules::PlayState state = rules.Initial();
  std::vector<rules::Move> line;
  while (!state.Won(game.Board()) && !state.failed && line.size() < 200) {
    std::vector<rules::Move> moves = rules.Moves(state);
    std::shuffle(moves.begin(), moves.end(), random);
    std::optional<rules::PlayState> next;
    for (const rules::Move move : moves) {
      if ((next = rules.Apply(state, move))) {
        line.push_back(move);
        break;
      }
    }
    if (!next) break;
    state = std::move(*next);
  }
  auto moves = ParseSimMoves(rules::Solver::Format(game.Board(), line), level, error);
  return moves ? std::move(*moves) : std::vector<SimMove>{};
}

}  // namespace

SoakRun::Report SoakRun::Run() {
  Report report;
  // The run's engine first: the log, the data folder and the settings store belong to it.
  const engine::Runtime runtime;
  // A save of its own, on the real files: the settings store included.
  const engine::TemporaryDataFolder scratch;
  const std::unique_ptr<engine::SqliteSettingsStore> settings =
      engine::SqliteSettingsStore::OpenInDataFolder();
  if (settings == nullptr) throw std::runtime_error("cannot open the settings store");
  const engine::ScopedService<engine::SettingsStore> useSettings(*settings);
  engine::LogCapture log;
  const auto collectErrors = [&] {
    for (const engine::LogLine& line : log.Lines())
      if (line.level == engine::LogLevel::Error) report.errors.push_back(line.text);
    log.Clear();
  };

  std::optional<GameSession> session(std::in_place);

  std::mt19937 random(options.seed);
  std::bernoulli_distribution winning(options.winningShare);
  std::bernoulli_distribution brisk(options.briskShare);
  std::map<std::string, std::optional<std::vector<SimMove>>> lines;
  std::map<std::string, Counts> most;  // the highest counts seen for each level
  for (int play = 0; play < options.plays; ++play) {
    if (!engine::FrameLoop::RunUntil(ReadyToPlay, MAX_FRAMES_TO_READY, FRAME)) {
      ++report.neverReady;
      break;
    }
    engine::FrameLoop::RunFrames(SETTLE_FRAMES, FRAME);
    const LevelSystem* levels = Vorn::GetSystem<LevelSystem>();
    const auto* level =
        levels != nullptr ? dynamic_cast<const LevelData*>(levels->CurrentLevel()) : nullptr;
    Board* board = engine::SceneManager::FindObjectOfType<Board>();
    if (level == nullptr || !level->layout || board == nullptr) {
      ++report.neverReady;
      break;
    }
    const LevelLayout& layout = *level->layout;
    const std::string name = layout.id;
    const Counts counts = LiveCounts();
    const auto [seen, isFirst] = most.emplace(name, counts);
    Counts& high = seen->second;
    if (!isFirst && play >= WARM_UP_PLAYS && counts.Exceeds(high))
      report.countDrift.push_back(
          "play " + std::to_string(play) + ", " + name + ": objects " +
          std::to_string(high.objects) + " -> " + std::to_string(counts.objects) + ", tweens " +
          std::to_string(high.tweens) + " -> " + std::to_string(counts.tweens) + ", routines " +
          std::to_string(high.routines) + " -> " + std::to_string(counts.routines) + ", handlers " +
          std::to_string(high.handlers) + " -> " + std::to_string(counts.handlers));
    high = high.Max(counts);
    if (play == WARM_UP_PLAYS) report.residentAtPlay10 = ResidentBytes();

    auto line = lines.find(name);
    if (line == lines.end()) {
      line = lines.emplace(name, WinningLine(layout)).first;
      // The solver's search is the tool's, not the game's: its freed peak goes back to the
      // system so that resident memory measures the game.
      ::malloc_trim(0);
    }
    std::vector<SimMove> moves =
        line->second && winning(random) ? *line->second : RandomPlayout(layout, random);
    const std::optional<float> gap =
        brisk(random) ? std::optional(SoakRun::BRISK_GAP) : std::nullopt;
    SimRunner runner(*board, layout, std::move(moves), gap, nullptr);
    bool overlapSeen = false;
    do {
      runner.BeforeFrame();
      engine::FrameLoop::Step(FRAME);
      if (const std::optional<std::string> overlap = BarOverlap(*board); overlap && !overlapSeen) {
        report.overlaps.push_back("play " + std::to_string(play) + ", " + name + " at " +
                                  std::to_string(runner.Now()) + " s: " + *overlap);
        overlapSeen = true;
      }
    } while (runner.AfterFrame());
    switch (runner.Finish()) {
      case SimRunner::Result::Won:
        ++report.won;
        break;
      case SimRunner::Result::Failed:
        ++report.failed;
        break;
      case SimRunner::Result::Incomplete:
        ++report.incomplete;
        break;
    }
    ++report.plays;
    engine::FrameLoop::RunFrames(WINDOW_FRAMES, FRAME);
    if (options.pauseEvery > 0 && play % options.pauseEvery == options.pauseEvery - 1) {
      engine::FrameLoop::SendApplicationPause(true);
      engine::FrameLoop::RunFrames(3, FRAME);
      engine::FrameLoop::SendApplicationPause(false);
      engine::FrameLoop::RunFrames(3, FRAME);
      ++report.pauses;
    }
    collectErrors();
    // "Next" after a win, "retry" otherwise: the level system knows which level that is.
    if (ILevelService* service = Vorn::Service<ILevelService>()) service->ConfigureAndLoadLevel();
  }
  report.residentAtEnd = ResidentBytes();
  session.reset();
  collectErrors();
  return report;
}

}  // namespace vorn::app
