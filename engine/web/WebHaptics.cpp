#include "engine/web/WebHaptics.h"

#include <emscripten/emscripten.h>

#include <array>

namespace engine {
namespace {
// JavaScript inside EM_JS is not C++: keep the formatter away from it.
// clang-format off

EM_JS(int, vorn_can_vibrate, (), { return typeof navigator.vibrate === 'function' ? 1 : 0; });

// `count` durations: vibrate, pause, vibrate, ... Browsers refuse (and complain) until the
// player has touched the page.
EM_JS(void, vorn_vibrate, (const int* pattern, int count), {
  if (typeof navigator.vibrate !== 'function') return;
  if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
  navigator.vibrate(Array.from(HEAP32.subarray(pattern >> 2, (pattern >> 2) + count)));
});

// Only the first `count` slots are passed on; the rest are zero from the initialization.
struct Pattern {
  std::array<int, 5> milliseconds;
  int count;
};

Pattern PatternOf(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Selection:
      return {{8}, 1};
    case HapticPreset::LightImpact:
      return {{12}, 1};
    case HapticPreset::MediumImpact:
      return {{20}, 1};
    case HapticPreset::HeavyImpact:
      return {{35}, 1};
    case HapticPreset::Success:
      // Vibrates 15 ms, rests 60 ms and vibrates 25 ms, 100 ms in all.
      return {{15, 60, 25}, 3};
    case HapticPreset::Warning:
      return {{30, 80, 30}, 3};
    case HapticPreset::Failure:
      return {{40, 60, 40, 60, 60}, 5};
  }
  // A value outside the listed presets still gives one short pulse.
  return {{10}, 1};
}

// clang-format on
}  // namespace

bool WebHaptics::IsSupported() const { return vorn_can_vibrate() != 0; }

void WebHaptics::Play(HapticPreset preset) {
  const Pattern pattern = PatternOf(preset);
  vorn_vibrate(pattern.milliseconds.data(), pattern.count);
}

}  // namespace engine
