#pragma once
#include <string_view>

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
  // A low buzz that revs up, for something setting off (~250 ms).
  static AudioClipPtr Rev();
  // A dull knock of something hitting something (~150 ms).
  static AudioClipPtr Thud();
  // Two detuned reedy notes together, a short car horn (~180 ms).
  static AudioClipPtr Horn();
  // Four rising notes ending on a held chord, for a success (~900 ms).
  static AudioClipPtr Fanfare();
  // A calm eight-bar tune whose end leads back into its start, for looping music (~9.6 s).
  static AudioClipPtr Lullaby();

  // The preset of that name ("Click", "Pop", ... as the functions are named); null for another.
  static AudioClipPtr ByName(std::string_view name);
};

}  // namespace engine
