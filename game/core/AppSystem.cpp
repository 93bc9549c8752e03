/*
 * Pushes the authored application settings into the engine when the system initialises, and again
 * when a setter is called later. The quality level is matched by name against the engine's own
 * levels, and the log filter is stored in the settings before it is applied. Unused assets can be
 * freed either with a routine to wait on or without waiting.
 */
#include "game/core/AppSystem.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/QualitySettings.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"

namespace vorn {

void AppSystem::Initialize() {
  BaseSystem::Initialize();
  SetFrameRate();
  SetQuality();
  // Comes after SetQuality, so a warning from there still meets the previous filter.
  SetLogType();
  engine::Tweens::SetCapacity(TWEEN_CAPACITY, SEQUENCE_CAPACITY);
  engine::Application::SetScreenNeverSleeps(true);
  // Touches never turn into simulated mouse events in our input layer, so there is nothing to
  // switch off for that.
}

void AppSystem::SetFrameRate(std::optional<int> targetRate) {
  if (targetRate) {
    engine::Application::SetTargetFrameRate(*targetRate);
    return;
  }
  // Both conditions must hold: one core at 600 pixels gives 30, two cores at 480 give 60.
  const bool lowEnd = engine::Device::ProcessorCount() == 1 &&
                      engine::Device::ScreenWidth() <= LOW_END_MAX_SCREEN_WIDTH;
  engine::Application::SetTargetFrameRate(lowEnd ? LOW_END_FRAME_RATE : DEFAULT_FRAME_RATE);
}

void AppSystem::SetQuality() {
  const char* name = NameOf(appSettings.qualityLevel);
  const int level = engine::QualitySettings::IndexOf(name);
  if (level < 0) {
    engine::Log::Warning("No quality level is named '{}'; keeping '{}'.", name,
                         engine::QualitySettings::LevelName());
    return;
  }
  engine::QualitySettings::SetLevel(level);
}

engine::Routine AppSystem::CleanMemory() {
  const engine::LoadHandle unloading = engine::AssetCatalogue::UnloadUnusedAssets();
  const auto finished = [unloading] { return unloading.IsDone(); };
  co_await engine::WaitUntil(finished);
}

void AppSystem::UnloadUnusedAssets() { engine::AssetCatalogue::UnloadUnusedAssets(); }

void AppSystem::SetLogFilterType(engine::LogLevel filter) {
  // Stored first, because SetLogType reads the filter from the settings.
  appSettings.logFilterType = filter;
  SetLogType();
}

void AppSystem::SetLogType() { engine::Log::SetFilter(appSettings.logFilterType); }

}  // namespace vorn
