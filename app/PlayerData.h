#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/DataFolderLock.h"
#include "engine/platform/DesktopPublishingService.h"
#include "engine/platform/ScopedService.h"
#include "engine/platform/SqliteSettingsStore.h"

namespace vorn::app {

// What a player's run of the game keeps in the data folder, held for the run: the folder
// (`folder`, or the platform's), locked against a second run, its settings store and the
// publishing service that writes analytics there. A folder the run cannot write is played with
// nothing kept: settings in memory, no analytics, no save written.
class PlayerData {
 public:
  // Null, with the reason in `error`, when another run holds the folder or it cannot be locked.
  [[nodiscard]] static std::unique_ptr<PlayerData> Open(const std::optional<std::string>& folder,
                                                        std::string& error);
  PlayerData(const PlayerData&) = delete;
  PlayerData& operator=(const PlayerData&) = delete;

 private:
  explicit PlayerData(std::unique_ptr<engine::DataFolderLock> held);

  std::unique_ptr<engine::DataFolderLock> lock;
  std::unique_ptr<engine::SqliteSettingsStore> settings;
  engine::ScopedService<engine::SettingsStore> useSettings;
  engine::DesktopPublishingService publishing;
  engine::ScopedService<engine::PublishingService> usePublishing;
};

}  // namespace vorn::app
