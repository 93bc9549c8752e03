/*
 * Opens the data folder for one run and brings up the services that use it. Open picks and locks
 * the folder, and only then does the constructor build the settings store and publishing service
 * on top.
 */
#include "PlayerData.h"

#include "engine/platform/DataFolder.h"
#include "game/publishing/HouseCardWindow.h"
#include "game/publishing/PublishingSettings.h"
#include "game/scenes/GameScenes.h"

namespace vorn::app {
namespace {

// A store that cannot be opened is reported, and play goes on with one in memory.
std::unique_ptr<engine::SqliteSettingsStore> OpenSettings() {
  if (auto store = engine::SqliteSettingsStore::OpenInDataFolder()) return store;
  return engine::SqliteSettingsStore::OpenInMemory();
}

}  // namespace

std::unique_ptr<PlayerData> PlayerData::Open(const std::optional<std::string>& folder,
                                             std::string& error) {
  // The override comes first because the lock here and the analytics path in the constructor both
  // use DataFolder::Path().
  if (folder) engine::DataFolder::SetOverride(*folder);
  auto lock = engine::DataFolderLock::Acquire(engine::DataFolder::Path(), error);
  if (!lock) return nullptr;
  return std::unique_ptr<PlayerData>(new PlayerData(std::move(lock)));
}

// Members are built in the header's order and destroyed in reverse, so the lock outlives both
// services.
PlayerData::PlayerData(std::unique_ptr<engine::DataFolderLock> held)
    : lock(std::move(held)),
      settings(OpenSettings()),
      useSettings(*settings),
      publishing(
          engine::DataFolder::Path() / PublishingSettings::ANALYTICS_FILE_NAME,
          PublishingSettings::Read(GameScenes::DataFolder() / PublishingSettings::FILE_NAME)),
      usePublishing(publishing) {
  publishing.SetPresenter(&HouseCardWindow::Present);
}

}  // namespace vorn::app
