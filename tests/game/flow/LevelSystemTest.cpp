/*
 * Checks how the level system picks the next level: progress by wins, the loop from position 7,
 * repair of bad positions, refused levels, the choice of controller and what reaches the save
 * file. MakeLevels puts a system over a generated list, with a RecordingController that notes each
 * request and loads nothing. ConfigureAndLoadLevel settles the position and calls the controller;
 * Win sends the event that moves the numbers on. Tests of saved numbers must make a SavedGame
 * before the level system, which reads them when it is created.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include <memory>
#include <string>
#include <vector>

#include "FlowTest.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/ScopedService.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "game/core/EventManager.h"
#include "game/core/events/GameStateEvents.h"
#include "game/flow/GameStates.h"
#include "game/flow/LevelSystem.h"
#include "game/save/SaveStore.h"
#include "game/save/SaveSystem.h"
#include "support/TempDataFolder.h"

namespace vorn {
namespace {

using flowtest::FlowTest;

// Remembers what it was asked to load and by whom it was preceded.
class RecordingController final : public engine::Component, public ILevelController {
 public:
  // The level is kept as its ID, with an empty string for a null level. The previous controller is
  // kept as a pointer, to be compared by identity.
  struct Call {
    std::string level;
    ILevelController* previous;
  };
  std::vector<Call> calls;
  void LoadLevel(ILevel* level, ILevelController* previous) override {
    calls.push_back({level != nullptr ? level->ID() : "", previous});
  }
  engine::Routine LoadLevelAssetsAndConfiguration() override { co_return; }
  engine::Routine UnLoadLevelAssetsAndConfiguration() override { co_return; }
};

// Is named by no level and is added ahead of the recording controller, so a system that took the
// first controller it found, whatever its class, would leave the recorder's calls empty.
class OtherController final : public engine::Component, public ILevelController {
 public:
  void LoadLevel(ILevel*, ILevelController*) override {}
  engine::Routine LoadLevelAssetsAndConfiguration() override { co_return; }
  engine::Routine UnLoadLevelAssetsAndConfiguration() override { co_return; }
};

// Each ID repeats the level's position, "L0" at 0 and "L7" at 7, so the last ID loaded tells which
// position was really used.
std::shared_ptr<AllLevels> Levels(int count) {
  auto list = std::make_shared<AllLevels>();
  list->name = "test levels";
  for (int i = 0; i < count; ++i) {
    auto level = std::make_unique<LevelData>();
    level->id = "L" + std::to_string(i);
    level->levelControllerType = typeid(RecordingController);
    list->Levels.push_back(std::move(level));
  }
  return list;
}

class LevelSystemTest : public FlowTest {
 protected:
  // A null list is allowed and is used to test a system without levels. The controller pointer is
  // set anew on each call, since tests that restart the game build the system several times.
  LevelSystem& MakeLevels(std::shared_ptr<AllLevels> list) {
    LevelSystem& levels = Authored<LevelSystem>(
        "LevelSystem", [&](LevelSystem& system) { system.allLeves = std::move(list); });
    engine::GameObject::Create("Other", &levels.GetTransform()).AddComponent<OtherController>();
    controller = &engine::GameObject::Create("Recording", &levels.GetTransform())
                      .AddComponent<RecordingController>();
    return levels;
  }
  // Sends the event that a won game would send, as these tests run no state machine. The fixture
  // owns the state, so it outlives the event.
  void Win() { EventManager::Send(GameWonEvent::Create(wonState)); }
  [[nodiscard]] std::string LastLoaded() const {
    return controller->calls.empty() ? "" : controller->calls.back().level;
  }

  GameWonState wonState;
  RecordingController* controller = nullptr;
};

// A data folder with the real save system plugged in; systems made afterwards load from it.
struct SavedGame {
  SavedGame() {
    SaveSystem::SetFormatSource([] { return SaveFormat::JSON; });
    Vorn::InstallService<ISaveService, SaveSystem>();
  }
  // Writes raw text past the save system, so that a file can hold numbers the game itself would
  // not save. It has to run before the systems that read the file are created.
  void Write(const std::string& text) const {
    std::ofstream(SaveStore::SaveFullPath(), std::ios::binary) << text;
  }

  test::TempDataFolder folder;
  std::unique_ptr<engine::SqliteSettingsStore> settings =
      engine::SqliteSettingsStore::OpenInMemory();
  // Must stay below the settings member: it is built from that store, and members are destroyed in
  // reverse order, so the service is withdrawn before the store goes.
  engine::ScopedService<engine::SettingsStore> useSettings{*settings};
};

TEST_F(LevelSystemTest, PlayRunsThroughTheListOnceThenLoopsFromPositionSeven) {
  LevelSystem& levels = MakeLevels(Levels(20));
  std::vector<int> positions;
  // A new game starts at position 1. The first 19 rounds play 1 to 19; the next win would give 20,
  // outside the list, so play goes to 7 and the remaining 7 rounds reach 13. The highest number
  // does not loop and grows by one per win.
  for (int win = 0; win < 26; ++win) {
    levels.ConfigureAndLoadLevel();
    positions.push_back(levels.CurrentLevelNumber());
    EXPECT_EQ(LastLoaded(), "L" + std::to_string(levels.CurrentLevelNumber()));
    EXPECT_EQ(levels.HighestLevelNumber(), win + 1);
    Win();
  }
  std::vector<int> expected;
  for (int p = 1; p <= 19; ++p) expected.push_back(p);
  for (int p = 7; p <= 13; ++p) expected.push_back(p);
  EXPECT_EQ(positions, expected);
}

TEST_F(LevelSystemTest, APositionOutsideTheListIsRepairedToTheLoopPositionWithAnError) {
  LevelSystem& levels = MakeLevels(Levels(20));
  struct Case {
    const char* what;
    std::function<void()> spoil;
  };
  const std::vector<Case> cases = {
      {"stale save", [&] { levels.SetCurrentLevelNumber(25); }},
      {"negative", [&] { levels.SetCurrentLevelNumber(-3); }},
      {"unknown id", [&] { levels.SetCurrentLevelNumberViaID("no such level"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.spoil();
    // A new capture for each case, so that an error logged by an earlier case cannot satisfy this
    // one.
    engine::LogCapture log;
    levels.ConfigureAndLoadLevel();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "CurrentLevel number is out of index of AllLevels."));
    EXPECT_EQ(levels.CurrentLevelNumber(), 7);
    EXPECT_EQ(LastLoaded(), "L7");
  }
  levels.SetCurrentLevelNumberViaID("L12");
  EXPECT_EQ(levels.CurrentLevelNumber(), 12);
}

TEST_F(LevelSystemTest, AShortListLoopsAtItsLastPositionAndSaysSoOnceAtStartUp) {
  struct Case {
    int count;
    int loop;
  };
  // The loop position is the smaller of 7 and the last position: 5 levels give 4, 1 level gives 0
  // and 8 levels give 7. Position 7 needs eight levels, so lists of up to 7 are warned about and
  // the list of 8 is not.
  for (const Case c : {Case{5, 4}, Case{1, 0}, Case{8, 7}}) {
    SCOPED_TRACE(c.count);
    // Opened before the system is made, because the warning is logged while it starts up.
    engine::LogCapture log;
    LevelSystem& levels = MakeLevels(Levels(c.count));
    const bool warned =
        log.Contains(engine::LogLevel::Warning,
                     "The level list 'test levels' holds " + std::to_string(c.count) + " levels");
    EXPECT_EQ(warned, c.count <= 7);
    EXPECT_EQ(levels.LoopLevelIndex(), c.loop);
    // Three wins more than there are levels carry play past the end and into the loop. With a
    // single level, even the starting position 1 lies outside the list, and the first load repairs
    // it to 0.
    for (int win = 0; win < c.count + 3; ++win) {
      levels.ConfigureAndLoadLevel();
      ASSERT_GE(levels.CurrentLevelNumber(), 0);
      ASSERT_LT(levels.CurrentLevelNumber(), c.count);
      Win();
    }
    EXPECT_EQ(levels.CurrentLevelNumber(), c.loop);
    levels.SetCurrentLevelNumber(99);
    levels.ConfigureAndLoadLevel();
    EXPECT_EQ(levels.CurrentLevelNumber(), c.loop);
    // Ends this round's game, so the next list size starts again from a new game's numbers.
    Restart();
  }
}

TEST_F(LevelSystemTest, TheControllerIsChosenByTheLevelsClassAndHandsItselfOnAsPrevious) {
  auto list = Levels(3);
  list->Levels[2]->levelControllerType = typeid(LevelSystemTest);  // no such controller
  LevelSystem& levels = MakeLevels(std::move(list));
  levels.ConfigureAndLoadLevel();
  // No win lies between the two loads, so the same level is loaded twice and the controller is
  // handed itself as the previous one.
  levels.ConfigureAndLoadLevel();
  ASSERT_EQ(controller->calls.size(), 2u);
  EXPECT_EQ(controller->calls[0].previous, nullptr);
  EXPECT_EQ(controller->calls[1].previous, controller);
  EXPECT_EQ(levels.CurrentLevelController(), controller);

  levels.SetCurrentLevelNumber(2);
  levels.ConfigureAndLoadLevel();
  // The count stays at 2 because nobody was asked to load. The current controller turns null
  // instead of keeping the last one that worked.
  EXPECT_EQ(controller->calls.size(), 2u) << "a level no controller loads is not loaded";
  EXPECT_EQ(levels.CurrentLevelController(), nullptr);
}

TEST_F(LevelSystemTest, WithoutALevelListNothingLoads) {
  LevelSystem& levels = MakeLevels(nullptr);
  engine::LogCapture log;
  levels.ConfigureAndLoadLevel();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "out of index"));
  EXPECT_EQ(levels.CurrentLevel(), nullptr);
  EXPECT_TRUE(controller->calls.empty());
  // A win still counts without a list: the highest number goes from 1 to 2.
  Win();
  EXPECT_EQ(levels.HighestLevelNumber(), 2);
}

TEST_F(LevelSystemTest, SavedLevelNumbersOutsideTheirRangeAreRepairedWithTheSameError) {
  struct Case {
    long long current, highest;
    int expectedCurrent, expectedHighest;
  };
  // A current number outside the list becomes 7. A highest number of zero or below becomes one
  // more than the repaired current: 8 after 7, and 4 after 3. The highest number 999 stays, since
  // it counts wins and may exceed the list's 20 levels. In the last case only the highest number
  // is bad, and the same error is expected.
  for (const Case c : {Case{-1, INT_MIN, 7, 8}, Case{999, 999, 7, 999}, Case{INT_MIN, -1, 7, 8},
                       Case{3, 0, 3, 4}}) {
    SCOPED_TRACE(std::to_string(c.current) + "/" + std::to_string(c.highest));
    SavedGame save;
    save.Write("{\"Vorn.Level.CurrentLevelNumber\": {\"type\": \"int\", \"value\": " +
               std::to_string(c.current) +
               "}, \"Vorn.Level.HighestLevelNumber\": {\"type\": \"int\", \"value\": " +
               std::to_string(c.highest) + "}}");
    engine::LogCapture log;
    // The order is fixed: the file is written, then the save system is made and reads it, then the
    // level system takes its numbers from there.
    static_cast<void>(engine::GameObject::Create("SaveSystem").AddComponent<SaveSystem>());
    LevelSystem& levels = MakeLevels(Levels(20));
    levels.ConfigureAndLoadLevel();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "CurrentLevel number is out of index of AllLevels."));
    EXPECT_EQ(levels.CurrentLevelNumber(), c.expectedCurrent);
    EXPECT_EQ(levels.HighestLevelNumber(), c.expectedHighest);
    Restart();
  }
}

TEST_F(LevelSystemTest, ARefusedLevelKeepsItsPositionAndPlaySkipsItWithItsError) {
  auto list = Levels(10);
  // 2 and 3 are neighbours, so one load has to skip twice; 9 is the last position, so skipping it
  // has to lead into the loop.
  for (const int refused : {2, 3, 9}) {
    list->Levels[static_cast<std::size_t>(refused)]->refusal =
        "level-" + std::to_string(refused) + ".json: field 'lot': missing";
  }
  LevelSystem& levels = MakeLevels(std::move(list));
  EXPECT_TRUE(levels.HasPlayableLevel());
  levels.SetCurrentLevelNumber(1);
  levels.ConfigureAndLoadLevel();
  EXPECT_EQ(LastLoaded(), "L1");
  Win();
  // Opened after the win, so both refusal errors must come from the load that passes over the
  // levels.
  engine::LogCapture log;
  levels.ConfigureAndLoadLevel();
  EXPECT_EQ(LastLoaded(), "L4");
  EXPECT_EQ(levels.CurrentLevelNumber(), 4);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "level-2.json: field 'lot': missing"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "level-3.json: field 'lot': missing"));
  // A save made at position 8 still means level 8; past the refused last one play loops.
  levels.SetCurrentLevelNumber(8);
  levels.ConfigureAndLoadLevel();
  EXPECT_EQ(LastLoaded(), "L8");
  Win();
  levels.ConfigureAndLoadLevel();
  // The win moves play from 8 to 9, which is refused and has nothing after it, so the search goes
  // on at the loop position 7.
  EXPECT_EQ(LastLoaded(), "L7");
}

TEST_F(LevelSystemTest, AListOfRefusedLevelsPlaysNothing) {
  auto list = Levels(3);
  for (auto& level : list->Levels) level->refusal = "bad";
  LevelSystem& levels = MakeLevels(std::move(list));
  EXPECT_FALSE(levels.HasPlayableLevel());
  engine::LogCapture log;
  levels.ConfigureAndLoadLevel();
  // With every level refused, the search has to give up instead of going round the loop for ever.
  // It then logs a different error from the one for a bad position.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "can be played"));
  EXPECT_EQ(levels.CurrentLevel(), nullptr);
  EXPECT_TRUE(controller->calls.empty());
}

TEST_F(LevelSystemTest, AWinThatAdvancesTheLevelIsWrittenAtOnce) {
  SavedGame save;
  LevelSystem& levels = MakeLevels(Levels(20));
  levels.ConfigureAndLoadLevel();
  Win();
  // A second store reads the file from disk, so a number held only in memory would show up as -1.
  // The test never asks for a save: the win alone must have written the step from 1 to 2.
  SaveStore onDisk;
  onDisk.Read(SaveFormat::JSON);
  EXPECT_EQ(onDisk.Get("Vorn.Level.CurrentLevelNumber", -1), 2);
  EXPECT_EQ(onDisk.Get("Vorn.Level.HighestLevelNumber", -1), 2);
  // The backup is durable too.
  EXPECT_FALSE(save.settings->HasPendingWrites());
}

}  // namespace
}  // namespace vorn
