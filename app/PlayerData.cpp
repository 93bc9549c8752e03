#include "PlayerData.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrintableText.h"
#include "game/publishing/HouseCardWindow.h"
#include "game/publishing/PublishingSettings.h"
#include "game/scenes/GameScenes.h"

namespace vorn::app {
namespace {

// A store that cannot be opened is reported, and play goes on with one in memory; a run that
// keeps nothing does not try. A store another program keeps locked holds the player's backup:
// the run keeps nothing rather than replace it with a first run's save.
std::unique_ptr<engine::SqliteSettingsStore> OpenSettings() {
  if (!engine::DataFolder::IsReadOnly()) {
    engine::SqliteSettingsStore::OpenFailure failure{};
    if (auto store = engine::SqliteSettingsStore::OpenInDataFolder(&failure)) return store;
    if (failure == engine::SqliteSettingsStore::OpenFailure::Locked) {
      engine::Log::Warning(
          "The settings store is locked by another program: progress will not "
          "be kept.");
      engine::DataFolder::SetReadOnly(true);
    }
  }
  return engine::SqliteSettingsStore::OpenInMemory();
}

std::filesystem::path AnalyticsFile() {
  if (engine::DataFolder::IsReadOnly()) return {};
  return engine::DataFolder::Path() / PublishingSettings::ANALYTICS_FILE_NAME;
}

}  // namespace

std::unique_ptr<PlayerData> PlayerData::Open(const std::optional<std::string>& folder,
                                             std::string& error) {
  if (folder) engine::DataFolder::SetOverride(*folder);
  const std::filesystem::path path = engine::DataFolder::Path();
  // Nothing can be written there, so no other run can overwrite anything either: play goes on
  // with nothing kept, and no lock is needed.
  if (!engine::DataFolder::IsWritable(path)) {
    engine::Log::Warning("The data folder {} is read-only: progress will not be kept.",
                         engine::PrintableText(path.string()));
    engine::DataFolder::SetReadOnly(true);
    return std::unique_ptr<PlayerData>(new PlayerData(nullptr));
  }
  auto lock = engine::DataFolderLock::Acquire(path, error);
  if (!lock) return nullptr;
  return std::unique_ptr<PlayerData>(new PlayerData(std::move(lock)));
}

PlayerData::PlayerData(std::unique_ptr<engine::DataFolderLock> held)
    : lock(std::move(held)),
      settings(OpenSettings()),
      useSettings(*settings),
      publishing(AnalyticsFile(), PublishingSettings::Read(GameScenes::DataFolder() /
                                                           PublishingSettings::FILE_NAME)),
      usePublishing(publishing) {
  publishing.SetPresenter(&HouseCardWindow::Present);
}

}  // namespace vorn::app
