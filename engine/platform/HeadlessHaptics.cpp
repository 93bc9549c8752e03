#include "engine/platform/HeadlessHaptics.h"

namespace engine {

void HeadlessHaptics::Play(HapticPreset preset) {
  if (supported) played.push_back(preset);
}

}  // namespace engine
