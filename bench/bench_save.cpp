// The cost of one periodic save of the game's save data: copy the fields into the save data,
// then replace "Save.dat" (temporary file, flush to disk, rename) and store the Base64 backup.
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
#include "game/save/SaveStore.h"
#include "support/Compare.h"

namespace {

using namespace vorn;

// Stand-in for the score record.
struct BenchScores {
  static constexpr std::string_view KIND = "SavedScores";
  double finalScore = 0;
  double bestScore = 0;
};
void to_json(nlohmann::json& json, const BenchScores& scores) {
  json = {{"FinalScore", scores.finalScore}, {"BestScore", scores.bestScore}};
}

// Every key the game saves, with a long state history.
void FillGameSave(SaveStore& store, int historyLength) {
  store.Set("Vorn.Level.CurrentLevelNumber", 184);
  store.Set("Vorn.Level.HighestLevelNumber", 191);
  store.Set("Vorn.Game.GamesStarted", 412);
  store.Set("Vorn.Game.GamesWon", 300);
  store.Set("Vorn.Game.GamesFailed", 112);
  store.Set("Vorn.Game.IsNewUser", false);
  static const char* const STATES[] = {"GameReadyState", "GamePlayState", "GameWonState",
                                       "GameFailedState", "GamePausedState"};
  StateHistory history{{"GameInitialState"}};
  for (int i = 0; i < historyLength; ++i) history.entries.push_back(STATES[i % 5]);
  store.Set("Vorn.Game.History", std::move(history));
  store.Set("Vorn.StarSystem.StarCount", 5321);
  store.Set("Vorn.OnboardingSystem.IsCompleted", true);
  store.Set("Vorn.Sound.IsSoundEnabled", true);
  store.Set("Vorn.Music.IsMusicEnabled", false);
  store.Set("Vorn.Vibration.IsVibrationEnabled", true);
  store.Set("Vorn.Currency.GOLD", 12345.5);
  store.Set("Vorn.Score.Scores", BenchScores{880, 1240});
}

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

void BM_SaveWrite(benchmark::State& state) {
  const auto format = static_cast<SaveFormat>(state.range(0));
  BenchFolder folder;
  SaveStore store;
  for (auto _ : state) {
    FillGameSave(store, 300);
    store.Write(format);
  }
  state.counters["bytes"] =
      static_cast<double>(std::filesystem::file_size(SaveStore::SaveFullPath()));
}
BENCHMARK(BM_SaveWrite)
    ->Arg(static_cast<int>(SaveFormat::JSON))
    ->Arg(static_cast<int>(SaveFormat::Binary))
    ->Unit(benchmark::kMicrosecond);

VORN_MEASURE("save-write-json", "BM_SaveWrite/1");
VORN_MEASURE("save-write-binary", "BM_SaveWrite/0");
VORN_MEASURE_COUNTER("save-file-json", "BM_SaveWrite/1", "bytes", "bytes");
VORN_MEASURE_COUNTER("save-file-binary", "BM_SaveWrite/0", "bytes", "bytes");

}  // namespace
