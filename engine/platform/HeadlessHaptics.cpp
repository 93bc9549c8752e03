/*
 * Records played presets in call order, but only while supported.
 */
#include "engine/platform/HeadlessHaptics.h"

namespace engine {

void HeadlessHaptics::Play(HapticPreset preset) {
  if (supported_) played_.push_back(preset);
}

}  // namespace engine
