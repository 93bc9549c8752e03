#pragma once

#include <optional>

#include "engine/routine/Task.h"
#include "game/core/AppSettings.h"
#include "game/core/BaseSystem.h"
#include "game/core/SystemHookOrder.h"

namespace vorn {

// Applies the application settings at start-up (frame rate, quality, log filter, tween room,
// screen sleep) and tells the save system which encoding to use. The first system to start.
class AppSystem final : public BaseSystem<AppSystem> {
 public:
  static constexpr int HOOK_ORDER = SystemHookOrder::APP_SYSTEM;
  static constexpr int DEFAULT_FRAME_RATE = 60;
  static constexpr int LOW_END_FRAME_RATE = 30;
  static constexpr int LOW_END_MAX_SCREEN_WIDTH = 600;
  static constexpr int TWEEN_CAPACITY = 250;
  static constexpr int SEQUENCE_CAPACITY = 100;

  // Authored: set by the start scene before the system initialises.
  AppSettings appSettings;

  void Initialize() override;

  // With a value, that rate; without, 60, or 30 on a one-core device whose screen is at most
  // 600 pixels wide.
  void SetFrameRate(std::optional<int> targetRate = std::nullopt);
  // Selects the engine quality level named like `qualityLevel`; a name that matches no level
  // keeps the current one and logs a warning.
  void SetQuality();

  // Frees the loaded asset data nothing references any more and finishes when that is done; the
  // level loader runs it between two levels. (Nothing else needs collecting: memory is freed as
  // objects go.)
  [[nodiscard]] engine::Routine CleanMemory();
  // Starts that freeing without waiting for it.
  void UnloadUnusedAssets();

  [[nodiscard]] AppQuality QualityLevel() const noexcept { return appSettings.qualityLevel; }
  [[nodiscard]] SaveFormat SaveDataFormat() const noexcept { return appSettings.saveFormat; }
  [[nodiscard]] engine::LogLevel LogFilterType() const noexcept {
    return appSettings.logFilterType;
  }
  // Stores the filter and applies it to the engine log at once.
  void SetLogFilterType(engine::LogLevel filter);

 private:
  void SetLogType();
};

}  // namespace vorn
