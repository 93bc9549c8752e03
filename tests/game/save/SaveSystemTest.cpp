/*
 * Checks that saved fields survive a restart, and when the save is read and written. The first
 * request for ProgressSystem also brings up the save system, which reads the disk and either loads
 * the fields or keeps their defaults. Afterwards, pause events and elapsed game time trigger
 * writing. Whatever should already be on disk, or be noticed by a log capture or format source,
 * has to be set up before that first request.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "SaveFixture.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/platform/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "game/core/AppSystem.h"
#include "game/core/BaseSystem.h"
#include "game/core/ISaveService.h"
#include "game/core/SaveRecord.h"
#include "game/core/Vorn.h"
#include "game/save/AtomicFile.h"
#include "game/save/Base64.h"
#include "game/save/SaveRecordCodecs.h"
#include "game/save/SaveSerializer.h"
#include "game/save/SaveSystem.h"
#include "support/GameTest.h"
#include "support/TempDataFolder.h"

using namespace vorn;
using engine::LogLevel;

namespace {

struct TestScores : SaveRecordOf<TestScores> {
  static constexpr std::string_view KIND = "TestScores";
  double best = 0;
};
void to_json(nlohmann::json& json, const TestScores& scores) { json = {{"Best", scores.best}}; }
void from_json(const nlohmann::json& json, TestScores& scores) {
  // at() throws when "Best" is absent, so an incomplete record cannot quietly turn into a score of
  // 0.
  json.at("Best").get_to(scores.best);
}

// A system with one saved field of every kind.
class ProgressSystem : public BaseSystem<ProgressSystem> {
 public:
  int level = 0;
  bool isNewUser = false;
  float volume = 0;
  double gold = 0;
  std::string name;
  TestScores scores;
  StateHistory history;
  int postLoads = 0;
  int preSaves = 0;

  void SetDefaults() override {
    level = 1;
    isNewUser = true;
    volume = 0.5f;
    gold = 10;
    name = "player";
    scores.best = 0;
    history.entries = {"GameInitialState"};
  }
  // One walk serves both directions: each field goes by reference with its key, and the visitor
  // copies it out or overwrites it. The level and gold keys are spelled again in WritePreviousRun
  // and must stay equal.
  void VisitSaved(SaveVisitor& visitor) override {
    visitor.Field("Vorn.Level.CurrentLevelNumber", level);
    visitor.Field("Vorn.Game.IsNewUser", isNewUser);
    visitor.Field("Vorn.Sound.Volume", volume);
    visitor.Field("Vorn.Currency.GOLD", gold);
    visitor.Field("Vorn.Player.Name", name);
    visitor.Field("Vorn.Score.Scores", scores);
    visitor.Field("Vorn.Game.History", history);
  }
  void PostLoad() override { ++postLoads; }
  void PreSave() override { ++preSaves; }
};

// Tests that install no format source read the system's own file with this constant, so it must
// match the format the system picks by itself.
constexpr SaveFormat FORMAT = SaveFormat::JSON;

// What an earlier run left on disk.
void WritePreviousRun(int level, double gold) {
  // Only two keys are written; the other five fields are absent from the file and show how missing
  // keys are handled.
  SaveStore store;
  store.Set("Vorn.Level.CurrentLevelNumber", level);
  store.Set("Vorn.Currency.GOLD", gold);
  store.Write(FORMAT);
}

int SavedLevelOnDisk() {
  // A fresh store sees the file alone, not the running system's memory. The fallback of -1 is a
  // level no test saves, so it stands for a missing key.
  SaveStore store;
  store.Read(FORMAT);
  return store.Get("Vorn.Level.CurrentLevelNumber", -1);
}

class SaveSystemTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Both registrations come before any test asks for a system, because the first read may
    // already need to decode a TestScores record.
    Vorn::InstallService<ISaveService, SaveSystem>();
    SaveRecordCodecs::Register<TestScores>();
  }

  static ProgressSystem& Progress() { return *Vorn::GetSystem<ProgressSystem>(); }
  static SaveSystem& Saves() { return *Vorn::GetSystem<SaveSystem>(); }

  // Loose scheduling of a phone: the frame loop runs these frames of game time.
  static void PlaySeconds(float seconds) {
    const float frame = engine::FrameLoop::MAX_DELTA;
    engine::FrameLoop::RunFrames(static_cast<int>(seconds / frame), frame);
  }

 private:
  test::TempDataFolder folder;
  std::unique_ptr<engine::SqliteSettingsStore> settings =
      engine::SqliteSettingsStore::OpenInMemory();
  // Declared after settings because its initializer dereferences that pointer. Members are
  // destroyed in reverse order, so this scope ends before the store is freed.
  engine::ScopedService<engine::SettingsStore> useSettings{*settings};
};

}  // namespace

TEST_F(SaveSystemTest, FirstRunKeepsTheDefaultsAndCollectsThem) {
  // The capture has to exist before Progress(), since the first-run message is logged while the
  // systems come up.
  engine::LogCapture log;
  ProgressSystem& progress = Progress();
  EXPECT_TRUE(Saves().IsFirstRun());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "First run..."));
  EXPECT_EQ(progress.level, 1);
  EXPECT_EQ(progress.postLoads, 0);  // nothing was loaded
  EXPECT_EQ(Saves().Get("Vorn.Level.CurrentLevelNumber", -1), 1);
  EXPECT_EQ(Saves().Get("Vorn.Sound.Volume", 0.0f), 0.5f);
  EXPECT_EQ(Saves().Get("Vorn.Score.Scores", TestScores{}).best, 0);
  EXPECT_FALSE(SaveSystem::HasSave());  // nothing is written before the first save
}

TEST_F(SaveSystemTest, SavedFieldsReplaceTheDefaultsAndAbsentKeysGetThem) {
  WritePreviousRun(7, 250.5);
  ProgressSystem& progress = Progress();
  EXPECT_FALSE(Saves().IsFirstRun());
  EXPECT_EQ(progress.level, 7);
  EXPECT_EQ(progress.gold, 250.5);
  EXPECT_EQ(progress.name, "player");  // never saved: default
  EXPECT_EQ(progress.postLoads, 1);
  EXPECT_EQ(Saves().Get("Vorn.Player.Name", std::string()), "player");
  // Each registered once, in first-seen order; the application settings system, asked for the
  // save format during the first read, comes between them.
  ASSERT_EQ(SaveSystem::Savables().size(), 3u);
  EXPECT_EQ(SaveSystem::Savables()[0].Get(), static_cast<ISavable*>(&Saves()));
  EXPECT_NE(dynamic_cast<AppSystem*>(SaveSystem::Savables()[1].Get()), nullptr);
  EXPECT_EQ(SaveSystem::Savables()[2].Get(), static_cast<ISavable*>(&progress));
}

TEST_F(SaveSystemTest, GoingToTheBackgroundSavesEveryKindAndTheNextRunLoadsIt) {
  for (const SaveFormat format : {SaveFormat::Binary, SaveFormat::JSON}) {
    // Static, so the lambda can read it without a capture and it still exists when the source is
    // called later.
    static SaveFormat current;
    current = format;
    SaveSystem::SetFormatSource([] { return current; });
    ProgressSystem& progress = Progress();
    progress.level = 12;
    progress.isNewUser = false;
    progress.volume = 0.25f;
    progress.gold = 99.75;
    progress.name = "Ada";
    progress.scores.best = 4200;
    progress.history.entries = {"GameReadyState", "GamePlayState"};
    engine::FrameLoop::SendApplicationPause(true);
    EXPECT_EQ(progress.preSaves, 1);

    // The backup holds exactly the file's bytes.
    const auto bytes = AtomicFile::ReadAll(SaveSystem::SaveFullPath(), SaveSerializer::MAX_BYTES);
    EXPECT_EQ(engine::SettingsStore::Current().GetString(SaveSystem::SavePrefsBackupKey()),
              Base64::Encode(bytes));

    // A new run: the engine and the framework start again from the same disk.
    Restart();
    Vorn::InstallService<ISaveService, SaveSystem>();
    SaveSystem::SetFormatSource([] { return current; });
    ProgressSystem& next = Progress();
    // Each saved value differs from its default (12 against 1, 0.25 against 0.5), so a field that
    // was not loaded fails here. The fractions are exact in binary, which allows EXPECT_EQ.
    EXPECT_EQ(next.level, 12);
    EXPECT_FALSE(next.isNewUser);
    EXPECT_EQ(next.volume, 0.25f);
    EXPECT_EQ(next.gold, 99.75);
    EXPECT_EQ(next.name, "Ada");
    EXPECT_EQ(next.scores.best, 4200);
    EXPECT_EQ(next.history.entries, (std::vector<std::string>{"GameReadyState", "GamePlayState"}));

    Restart();
    Vorn::InstallService<ISaveService, SaveSystem>();
    // Both copies go, so the JSON pass does not start from what the binary pass left.
    SaveSystem::DeleteSave();
    SaveSystem::DeleteBackup();
  }
}

TEST_F(SaveSystemTest, PeriodicSaveEveryNinetySecondsOfGameTime) {
  ProgressSystem& progress = Progress();
  progress.level = 3;
  PlaySeconds(85);
  EXPECT_FALSE(SaveSystem::HasSave());
  PlaySeconds(10);
  EXPECT_EQ(SavedLevelOnDisk(), 3);
  EXPECT_TRUE(SaveSystem::HasBackup());

  // Game time: at half speed the next save needs twice the real time.
  progress.level = 4;
  engine::Time::SetTimeScale(0.5f);
  // At half speed 170 s of frames add 85 s of game time and leave the file at 3; the next 20 s add
  // 10 more and bring the save.
  PlaySeconds(170);
  EXPECT_EQ(SavedLevelOnDisk(), 3);
  PlaySeconds(20);
  EXPECT_EQ(SavedLevelOnDisk(), 4);
}

TEST_F(SaveSystemTest, FirstResumeIsIgnoredAndLaterOnesReadAgain) {
  WritePreviousRun(2, 0);
  ProgressSystem& progress = Progress();
  ASSERT_EQ(progress.level, 2);

  WritePreviousRun(5, 0);                          // the save changes behind the game's back
  engine::FrameLoop::SendApplicationPause(false);  // the engine's start-up report
  EXPECT_EQ(progress.level, 2);
  EXPECT_EQ(progress.postLoads, 1);

  engine::FrameLoop::SendApplicationPause(false);
  EXPECT_EQ(progress.level, 5);
  EXPECT_EQ(progress.postLoads, 2);

  // The resume restarted the periodic wait: 60 s later nothing was written over the file.
  PlaySeconds(60);
  EXPECT_EQ(progress.level, 5);
  progress.level = 6;
  // 60 s and 20 s make 80 s since the resume, short of 90, so the file keeps 5; 15 s more make 95
  // and level 6 is written.
  PlaySeconds(20);
  EXPECT_EQ(SavedLevelOnDisk(), 5);
  PlaySeconds(15);
  EXPECT_EQ(SavedLevelOnDisk(), 6);
}

TEST_F(SaveSystemTest, DestroyedSystemLeavesItsFieldsInTheSaveDataAndIsNotReachedAgain) {
  engine::GameObject::Create("Vorn").AddComponent<Vorn>();  // the application is running
  ProgressSystem& progress = Progress();
  progress.level = 9;
  // Destruction copies the level into the in-memory save data but writes no file; the later pause
  // writes that 9 although its owner is gone.
  engine::Object::DestroyImmediate(&progress.GetGameObject());
  EXPECT_EQ(Saves().Get("Vorn.Level.CurrentLevelNumber", -1), 9);
  EXPECT_FALSE(SaveSystem::HasSave());

  engine::FrameLoop::SendApplicationPause(true);  // walks the savables; the gone one is skipped
  EXPECT_EQ(SavedLevelOnDisk(), 9);
  EXPECT_EQ(SaveSystem::Savables().size(), 2u);  // the save system and the application settings
}

TEST_F(SaveSystemTest, TypedAccessAndDefaults) {
  SaveSystem& saves = Saves();
  saves.Set("Vorn.Game.GamesWon", 3);
  EXPECT_EQ(saves.Get("Vorn.Game.GamesWon", 0), 3);
  saves.SetDefault("Vorn.Game.GamesWon", 0);
  EXPECT_EQ(saves.Get("Vorn.Game.GamesWon", 0), 3);
  // The fallback's type selects the kind asked for, so a string fallback on a stored int throws
  // instead of being returned.
  EXPECT_THROW((void)saves.Get("Vorn.Game.GamesWon", std::string()), SaveTypeError);
}

TEST_F(SaveSystemTest, SavedValueOfAnotherKindLeavesTheFieldAlone) {
  SaveStore earlier;
  earlier.Set("Vorn.Level.CurrentLevelNumber", std::string("seven"));
  earlier.Set("Vorn.Score.Scores", test::SavedPair{1, 2});
  earlier.Write(FORMAT);
  engine::LogCapture log;
  ProgressSystem& progress = Progress();
  EXPECT_EQ(progress.level, 1);
  EXPECT_EQ(progress.scores.best, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "holds a value of kind string, not int"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "holds a value of kind record SavedPair, not record TestScores"));
  // A mismatch affects single fields, not the load: PostLoad still runs once.
  EXPECT_EQ(progress.postLoads, 1);
}
