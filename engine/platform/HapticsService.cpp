#include "engine/platform/HapticsService.h"

#include <utility>

#include "engine/platform/HeadlessHaptics.h"

namespace engine {
namespace {

HapticsService* installed = nullptr;

}  // namespace

std::string_view HapticPresetName(HapticPreset preset) noexcept {
  switch (preset) {
    case HapticPreset::Selection:
      return "Selection";
    case HapticPreset::Success:
      return "Success";
    case HapticPreset::Warning:
      return "Warning";
    case HapticPreset::Failure:
      return "Failure";
    case HapticPreset::LightImpact:
      return "LightImpact";
    case HapticPreset::MediumImpact:
      return "MediumImpact";
    case HapticPreset::HeavyImpact:
      return "HeavyImpact";
  }
  return "Unknown";
}

HapticsService& HapticsService::Current() {
  if (installed != nullptr) return *installed;
  static HeadlessHaptics fallback;
  return fallback;
}

HapticsService* HapticsService::Install(HapticsService* service) noexcept {
  return std::exchange(installed, service);
}

}  // namespace engine
