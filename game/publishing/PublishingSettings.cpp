/*
 * Reads the publishing settings from a JSON file, starting from the defaults and returning them
 * unchanged at the first step that fails.
 */
#include "game/publishing/PublishingSettings.h"

#include <system_error>

#include "engine/platform/JsonReader.h"
#include "engine/platform/Log.h"

namespace vorn {

engine::DesktopPublishingService::Settings PublishingSettings::Read(
    const std::filesystem::path& path) {
  engine::DesktopPublishingService::Settings settings;
  std::error_code error;
  // The error_code overload does not throw, so a path that cannot be examined counts as absent.
  if (!std::filesystem::exists(path, error)) return settings;
  const engine::JsonResult<nlohmann::json> read = engine::JsonReader::ReadFile(path);
  if (!read) {
    engine::Log::Error(read.error);
    return settings;
  }
  const nlohmann::json& root = *read.value;
  if (!root.is_object()) {
    engine::Log::Error("{}: must be an object", path.string());
    return settings;
  }
  // The check must come first, because indexing a const json object requires the key to exist.
  if (root.contains("rewardedVideoAvailable")) {
    const nlohmann::json& value = root["rewardedVideoAvailable"];
    // No conversion is tried: 1 or "true" is logged and the default stays.
    if (value.is_boolean())
      settings.rewardedVideoAvailable = value.get<bool>();
    else
      engine::Log::Error("{}: rewardedVideoAvailable: must be true or false", path.string());
  }
  return settings;
}

}  // namespace vorn
