/*
 * Names the presets and forwards Current and Install to InstalledService. Both must name the same
 * pair of types, since another pair would be a different instantiation of the template.
 */
#include "engine/platform/HapticsService.h"

#include <utility>

#include "engine/platform/HeadlessHaptics.h"
#include "engine/platform/InstalledService.h"

namespace engine {
std::string_view HapticPresetName(HapticPreset preset) noexcept {
  // Without a default case, compilers can warn about an enumerator that has no name here. The
  // return after the switch answers values outside the enumeration.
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
  return InstalledService<HapticsService, HeadlessHaptics>::Current();
}

HapticsService* HapticsService::Install(HapticsService* service) {
  return InstalledService<HapticsService, HeadlessHaptics>::Install(service);
}

}  // namespace engine
