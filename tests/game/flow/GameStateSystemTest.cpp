/*
 * Tests the game state machine by sending it level events and start, win, fail, pause and resume
 * requests, then comparing the state it is in with the events it sent. MakeStates authors the
 * system and its state list, and StateJournal logs the events. A journal has to exist before the
 * system, because the start state is entered and announced while the system is being created.
 * Moves happen inside the request itself unless the state being left has a delay; then frames must
 * run before the new state shows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FlowTest.h"
#include "engine/platform/LogCapture.h"
#include "engine/routine/SharedRoutines.h"
#include "engine/routine/Waits.h"
#include "game/core/EventManager.h"
#include "game/core/ISaveService.h"
#include "game/core/Vorn.h"
#include "game/core/events/GameStateEvents.h"
#include "game/core/events/LevelEvents.h"
#include "game/flow/GameStateSystem.h"
#include "game/save/SaveSystem.h"
#include "support/TempDataFolder.h"

namespace vorn {
namespace {

using flowtest::FlowTest;

// Every state event in the order sent.
struct StateJournal {
  std::vector<std::string> lines;
  void Initial(const GameInitialEvent&) { lines.emplace_back("initial"); }
  void Ready(const GameReadyEvent&) { lines.emplace_back("ready"); }
  void Playing(const GamePlayingEvent&) { lines.emplace_back("playing"); }
  void PlayingEnd(const GamePlayingEndEvent&) { lines.emplace_back("playing end"); }
  void Paused(const GamePausedEvent&) { lines.emplace_back("paused"); }
  void Won(const GameWonEvent&) { lines.emplace_back("won"); }
  void Failed(const GameFailedEvent&) { lines.emplace_back("failed"); }
  StateJournal() {
    EventManager::Register<&StateJournal::Initial>(*this);
    EventManager::Register<&StateJournal::Ready>(*this);
    EventManager::Register<&StateJournal::Playing>(*this);
    EventManager::Register<&StateJournal::PlayingEnd>(*this);
    EventManager::Register<&StateJournal::Paused>(*this);
    EventManager::Register<&StateJournal::Won>(*this);
    EventManager::Register<&StateJournal::Failed>(*this);
  }
};

// Only the playing state's delay can be set. The struct lets a call name it, as in {.playing =
// 0.5f}.
struct Delays {
  float playing = 0;
};

// Builds a state of class S behind the base pointer that the state list holds. The delay, in
// seconds, belongs to the state being left; 0 lets the next state follow at once.
template <class S>
std::unique_ptr<BaseGameState> State(float delay = 0) {
  auto state = std::make_unique<S>();
  state->delayForNextState = delay;
  return state;
}

class GameStateSystemTest : public FlowTest {
 protected:
  // The list is filled in the author callback, so it is complete when the system's creation hook
  // picks the start state. The order matters to the tutorial test, which takes the ready state
  // from index 1. Passing false for withPaused leaves a gap that makes PauseGame fail.
  static GameStateSystem& MakeStates(Delays delays = {}, bool withPaused = true,
                                     bool useHistory = false) {
    return Authored<GameStateSystem>("GameStateSystem", [&](GameStateSystem& states) {
      states.useHistoryForInitialState = useHistory;
      states.gameStates.push_back(State<GameInitialState>());
      states.gameStates.push_back(State<GameReadyState>());
      states.gameStates.push_back(State<GamePlayingState>(delays.playing));
      if (withPaused) states.gameStates.push_back(State<GamePausedState>());
      states.gameStates.push_back(State<GameWonState>());
      states.gameStates.push_back(State<GameFailedState>());
    });
  }
  // Stands in for a finished level load, which moves the machine to the ready state. No level is
  // needed for that, so the event carries null.
  static void LevelLoaded() { EventManager::Send(LevelLoadedEvent::Create(nullptr)); }
};

TEST_F(GameStateSystemTest, WithoutDelaysEveryRequestMovesAtOnceAndCountsItsGame) {
  StateJournal journal;
  GameStateSystem& states = MakeStates();
  EXPECT_TRUE(states.IsGameInitialState());
  LevelLoaded();
  states.StartGame();
  states.StartGame();  // already playing: counted, nothing else
  states.WinGame({"Win", GameEndType::Won});
  // Leaving the playing state sends its own event before the next state's, so "playing end" stands
  // ahead of "won". The second StartGame left no line.
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"initial", "ready", "playing", "playing end", "won"}));
  EXPECT_TRUE(states.IsGameWon());
  EXPECT_EQ(states.GamesStarted(), 2);
  EXPECT_EQ(states.GamesWon(), 1);
  ASSERT_TRUE(states.GameEndData.has_value());
  EXPECT_EQ(states.GameEndData->InfoText, "Win");

  LevelLoaded();
  EXPECT_FALSE(states.GameEndData.has_value()) << "a loaded level clears the end of the last";
  states.StartGame();
  states.FailGame({"OUT OF SPACE!", GameEndType::Failed});
  EXPECT_TRUE(states.IsGameFailed());
  EXPECT_EQ(states.GamesFailed(), 1);
  // The history runs across both games: the second level load adds a ready entry and cuts nothing.
  // The repeated start, which was counted, adds no entry.
  EXPECT_EQ(states.GameStateHistory(),
            (std::vector<std::string>{"vorn::GameInitialState", "vorn::GameReadyState",
                                      "vorn::GamePlayingState", "vorn::GameWonState",
                                      "vorn::GameReadyState", "vorn::GamePlayingState",
                                      "vorn::GameFailedState"}));
}

TEST_F(GameStateSystemTest, ALeavingStatesDelayPostponesTheMoveButNotTheCount) {
  StateJournal journal;
  GameStateSystem& states = MakeStates({.playing = 0.5f});
  LevelLoaded();
  states.StartGame();
  states.WinGame({"Win", GameEndType::Won});
  EXPECT_EQ(states.GamesWon(), 1);
  EXPECT_TRUE(states.IsGamePlaying());
  // 20 frames of 1/60 s are about 0.33 s, still inside the 0.5 s delay. The 30 further frames
  // allowed below bring the total to 50, about 0.83 s, so the move must fall within them.
  Frames(20);
  EXPECT_TRUE(states.IsGamePlaying());
  ASSERT_TRUE(RunUntil([&] { return states.IsGameWon(); }, 30));
  EXPECT_EQ(journal.lines.back(), "won");
}

TEST_F(GameStateSystemTest, ALevelLoadInTheReadyStateLeavesAndReentersIt) {
  StateJournal journal;
  GameStateSystem& states = MakeStates();
  LevelLoaded();
  // Leaving the ready state clears the shared scheduler.
  const auto waitLong = []() -> engine::Routine { co_await engine::WaitForSeconds(100); };
  // The routine waits 100 seconds and no frame is run, so it cannot end by itself. If it has
  // stopped after the next load, leaving the ready state stopped it.
  const engine::RoutineHandle shared = engine::SharedRoutines::Start(waitLong());
  LevelLoaded();
  EXPECT_FALSE(shared.IsRunning());
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"initial", "ready", "ready"}));
  EXPECT_TRUE(states.IsGameReady());
}

TEST_F(GameStateSystemTest, AStateMissingFromTheListIsAConfigurationErrorThatStopsTheMachine) {
  GameStateSystem& states = MakeStates({}, false);
  LevelLoaded();
  states.StartGame();
  // Caught by hand because the message matters as well: it has to name the state class that the
  // list lacks.
  try {
    states.PauseGame();
    FAIL() << "expected a configuration error";
  } catch (const GameStateConfigurationError& error) {
    EXPECT_STREQ(error.what(),
                 "There is no state for vorn::GamePausedState in the Game State List!");
  }
  // The failed move keeps the playing state as the current one but no longer active. That is why
  // IsGamePlaying still holds below although neither request moves the machine.
  EXPECT_FALSE(states.CurrentGameState()->IsStateActive());
  states.ResumeGame();
  states.WinGame({"Win", GameEndType::Won});
  EXPECT_TRUE(states.IsGamePlaying()) << "later moves are ignored";
}

TEST_F(GameStateSystemTest, TheSavedHistoryStartsTheGameInItsTopStateAndIsCutToTheTopWhenSaved) {
  // Declared first so that the same folder serves both runs: the file written before Restart is
  // the one read after it. The service and the format source are set a second time for the new
  // run.
  test::TempDataFolder data;
  Vorn::InstallService<ISaveService, SaveSystem>();
  SaveSystem::SetFormatSource([] { return SaveFormat::JSON; });
  {
    // The previous run's save file.
    SaveSystem& previous = *Vorn::GetSystem<SaveSystem>();
    // The last entry is the top of the history, so this run ended while paused.
    previous.Set(
        "Vorn.Game.History",
        StateHistory({"vorn::GameInitialState", "vorn::GameReadyState", "vorn::GamePausedState"}));
    previous.Write();
  }
  Restart();
  Vorn::InstallService<ISaveService, SaveSystem>();
  SaveSystem::SetFormatSource([] { return SaveFormat::JSON; });
  SaveSystem& save = *Vorn::GetSystem<SaveSystem>();
  StateJournal journal;
  GameStateSystem& states = MakeStates({}, true, true);
  EXPECT_TRUE(states.IsGamePaused());
  // Only the top state is entered. The initial and ready states below it in the saved history are
  // not replayed and send no events.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"paused"}));

  states.ResumeGame();
  states.Save();
  // Resuming put playing on top of the restored history, and saving keeps that one entry, so the
  // next run would start in the playing state.
  EXPECT_EQ(save.Get("Vorn.Game.History", StateHistory()).entries,
            (std::vector<std::string>{"vorn::GamePlayingState"}));
}

TEST_F(GameStateSystemTest, TheReadyRoutinePicksTheTutorialOfThePlayersLevel) {
  GameStateSystem& states = MakeStates();
  auto* ready = dynamic_cast<GameReadyState*>(states.gameStates[1].get());
  ASSERT_NE(ready, nullptr);
  // The entry for level 2 comes first on purpose: a routine that simply took the first entry would
  // show "Swipe a car" and fail the test.
  ready->tutorialInfos = {{2, "swipe", "Swipe a car"}, {1, "tap", "Tap a car"}};
  std::vector<std::string> shown;
  ready->showInfoTutorial = [&](const TutorialInfo& info) { shown.push_back(info.Text); };
  LevelLoaded();
  EXPECT_TRUE(shown.empty()) << "it waits a frame";
  Frames(2);
  EXPECT_EQ(shown, (std::vector<std::string>{"Tap a car"}))
      << "level number 1 without a level system hook";
  // No entry matches level 1 now. The load enters the ready state again and its routine runs
  // again, but it finds nothing to show, so the count stays at 1.
  ready->tutorialInfos = {{3, "x", "Elsewhere"}};
  LevelLoaded();
  Frames(2);
  EXPECT_EQ(shown.size(), 1u);
}

}  // namespace
}  // namespace vorn
