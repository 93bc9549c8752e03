#pragma once
#include "engine/audio/AudioClip.h"

namespace engine {

// Ready-made interface and game sounds, synthesised at 44.1 kHz, mono, peaks at or below 0.8.
class SynthPresets {
 public:
  // A short bright tick for buttons (~30 ms).
  static AudioClipPtr Click();
  // A rising blip for toggles and small rewards (~90 ms).
  static AudioClipPtr Pop();
  // Filtered noise that swells and fades, for things flying past (~350 ms).
  static AudioClipPtr Whoosh();
  // Three bell-like notes of a major chord, one after the other (~600 ms).
  static AudioClipPtr MergeChime();
  // Two quick rising notes for a coin or a counter tick (~300 ms).
  static AudioClipPtr Coin();
  // Two falling, muffled buzzes for a lost level (~700 ms).
  static AudioClipPtr Fail();
};

}  // namespace engine
