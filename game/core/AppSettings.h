#pragma once

#include "engine/platform/LogLevel.h"
#include "game/core/SaveFormat.h"

namespace vorn {

// Names of the engine quality levels to select.
enum class AppQuality { Low = 0, Medium = 1, High = 2 };

[[nodiscard]] constexpr const char* NameOf(AppQuality quality) {
  switch (quality) {
    case AppQuality::Low:
      return "Low";
    case AppQuality::Medium:
      return "Medium";
    case AppQuality::High:
      return "High";
  }
  return "";
}

// Application settings as authored for the build.
struct AppSettings {
  AppQuality qualityLevel = AppQuality::High;
  SaveFormat saveFormat = SaveFormat::JSON;
  // The most permissive filter: every line gets through.
  engine::LogLevel logFilterType = engine::LogLevel::Info;
};

}  // namespace vorn
