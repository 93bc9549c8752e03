// The cost of one periodic save of the game's save data: SaveAll copies the fields of the
// systems into the save data, Write replaces "Save.dat" (temporary file, flush to disk, rename)
// and stores the Base64 backup.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "engine/platform/ScopedService.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "engine/runtime/Runtime.h"
#include "game/core/BaseSystem.h"
#include "game/core/ISaveService.h"
#include "game/core/Vorn.h"
#include "game/save/Base64.h"
#include "game/save/SaveRecordCodecs.h"
#include "game/save/SaveSerializer.h"
#include "game/save/SaveSystem.h"
#include "support/Compare.h"

namespace {

using namespace vorn;

// Stand-in for the score record.
struct BenchScores : SaveRecordOf<BenchScores> {
  static constexpr std::string_view KIND = "SavedScores";
  double finalScore = 880;
  double bestScore = 1240;
};
void to_json(nlohmann::json& json, const BenchScores& scores) {
  json = {{"FinalScore", scores.finalScore}, {"BestScore", scores.bestScore}};
}
void from_json(const nlohmann::json& json, BenchScores& scores) {
  json.at("FinalScore").get_to(scores.finalScore);
  json.at("BestScore").get_to(scores.bestScore);
}

// Every saved field of the game in one system, with a long state history.
class BenchGameSystem : public BaseSystem<BenchGameSystem> {
 public:
  void SetDefaults() override {
    static const char* const STATES[] = {"GameReadyState", "GamePlayState", "GameWonState",
                                         "GameFailedState", "GamePausedState"};
    history.entries = {"GameInitialState"};
    for (int i = 0; i < 300; ++i) history.entries.push_back(STATES[i % 5]);
  }
  void VisitSaved(SaveVisitor& visitor) override {
    visitor.Field("Vorn.Level.CurrentLevelNumber", currentLevel);
    visitor.Field("Vorn.Level.HighestLevelNumber", highestLevel);
    visitor.Field("Vorn.Game.GamesStarted", gamesStarted);
    visitor.Field("Vorn.Game.GamesWon", gamesWon);
    visitor.Field("Vorn.Game.GamesFailed", gamesFailed);
    visitor.Field("Vorn.Game.IsNewUser", isNewUser);
    visitor.Field("Vorn.Game.History", history);
    visitor.Field("Vorn.StarSystem.StarCount", stars);
    visitor.Field("Vorn.OnboardingSystem.IsCompleted", onboardingCompleted);
    visitor.Field("Vorn.Sound.IsSoundEnabled", sound);
    visitor.Field("Vorn.Music.IsMusicEnabled", music);
    visitor.Field("Vorn.Vibration.IsVibrationEnabled", vibration);
    visitor.Field("Vorn.Currency.GOLD", gold);
    visitor.Field("Vorn.Score.Scores", scores);
  }

 private:
  int currentLevel = 184;
  int highestLevel = 191;
  int gamesStarted = 412;
  int gamesWon = 300;
  int gamesFailed = 112;
  bool isNewUser = false;
  StateHistory history;
  int stars = 5321;
  bool onboardingCompleted = true;
  bool sound = true;
  bool music = false;
  bool vibration = true;
  double gold = 12345.5;
  BenchScores scores;
};

// A private data folder and settings store for the whole run.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorn-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    path = pattern;
    engine::DataFolder::SetOverride(path);
  }
  ~BenchFolder() {
    engine::DataFolder::ClearOverride();
    std::filesystem::remove_all(path);
  }

 private:
  std::filesystem::path path;
  std::unique_ptr<engine::SqliteSettingsStore> settings =
      engine::SqliteSettingsStore::OpenInMemory();
  engine::ScopedService<engine::SettingsStore> use{*settings};
};

// The game's systems with their saved fields, over a private data folder, for one benchmark.
class BenchGame {
 public:
  explicit BenchGame(SaveFormat format) {
    currentFormat = format;
    Vorn::InstallService<ISaveService, SaveSystem>();
    SaveSystem::SetFormatSource([] { return currentFormat; });
    SaveRecordCodecs::Register<BenchScores>();
    (void)Vorn::GetSystem<BenchGameSystem>();
  }
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  [[nodiscard]] SaveSystem& Saves() const { return *Vorn::GetSystem<SaveSystem>(); }

 private:
  static inline SaveFormat currentFormat = SaveFormat::JSON;
  engine::Runtime runtime;  // first made, last gone: the folder and the systems live in it
  BenchFolder folder;
};

void BM_SaveWrite(benchmark::State& state) {
  BenchGame game(static_cast<SaveFormat>(state.range(0)));
  SaveSystem& saves = game.Saves();
  for (auto _ : state) {
    saves.SaveAll();
    saves.Write();
  }
  state.counters["bytes"] =
      static_cast<double>(std::filesystem::file_size(SaveSystem::SaveFullPath()));
}

// The same without the disk: fields into the save data, the encoding and the backup text.
void BM_SaveEncode(benchmark::State& state) {
  const auto format = static_cast<SaveFormat>(state.range(0));
  BenchGame game(format);
  SaveSystem& saves = game.Saves();
  for (auto _ : state) {
    saves.SaveAll();
    benchmark::DoNotOptimize(Base64::Encode(SaveSerializer::Serialize(saves.Data(), format)));
  }
}
BENCHMARK(BM_SaveEncode)
    ->Arg(static_cast<int>(SaveFormat::JSON))
    ->Arg(static_cast<int>(SaveFormat::Binary))
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_SaveWrite)
    ->Arg(static_cast<int>(SaveFormat::JSON))
    ->Arg(static_cast<int>(SaveFormat::Binary))
    ->Unit(benchmark::kMicrosecond);

VORN_MEASURE("save-write-json", "BM_SaveWrite/1");
VORN_MEASURE("save-write-binary", "BM_SaveWrite/0");
VORN_MEASURE("save-encode-json", "BM_SaveEncode/1");
VORN_MEASURE("save-encode-binary", "BM_SaveEncode/0");
VORN_MEASURE_COUNTER("save-file-json", "BM_SaveWrite/1", "bytes", "bytes");
VORN_MEASURE_COUNTER("save-file-binary", "BM_SaveWrite/0", "bytes", "bytes");

}  // namespace
