#pragma once

#include <filesystem>
#include <string_view>

#include "engine/platform/DesktopPublishingService.h"

namespace vorn {

// The desktop publishing service's settings, authored in data/publishing.json:
//   {"rewardedVideoAvailable": true}
// A missing file or field keeps the default (no rewarded videos); a bad one is logged.
struct PublishingSettings {
  static constexpr std::string_view FILE_NAME = "publishing.json";
  static constexpr std::string_view ANALYTICS_FILE_NAME = "analytics.jsonl";

  [[nodiscard]] static engine::DesktopPublishingService::Settings Read(
      const std::filesystem::path& path);
};

}  // namespace vorn
