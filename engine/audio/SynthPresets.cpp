/*
 * Builds a fixed set of short sound effects and one tune entirely from generated tones and noise,
 * with no sound files read. Each preset shapes its layers with envelopes and filters, joins them
 * by mixing or appending, scales the result and renders it to a new mono clip. Nothing is cached
 * or shared between calls, and the noise seeds are constants, so a preset gives the same samples
 * each time. A lookup by name reaches the same builders.
 */
#include "engine/audio/SynthPresets.h"

#include <array>
#include <utility>

#include "engine/audio/Synth.h"

namespace engine {
namespace {

// Reference level for the final Normalize of each preset, which uses it whole or scaled by 0.6 to
// 0.8, so peaks land between 0.48 and 0.8. Normalize has to stay the last step before ToClip:
// mixing and filtering change the level, and ToClip clips whatever lies beyond -1..1.
constexpr float PEAK = 0.8f;

// A bell: the note plus a quieter octave, struck and left to ring out.
Synth Bell(float hz, float seconds) {
  Synth note = Synth::Tone(Waveform::Sine, hz, hz, seconds);
  note.Mix(Synth::Tone(Waveform::Sine, hz * 2.0f, hz * 2.0f, seconds, 0.3f));
  // The phases add up to slightly more than the note, so Envelope scales them down together: for
  // 0.45 s they ask for 0.004 + 0.27 + 0.18 = 0.454 s. No sustain stretch remains, and the note
  // falls throughout after its attack.
  note.Envelope({0.004f, seconds * 0.6f, 0.15f, seconds * 0.4f});
  return note;
}

}  // namespace

AudioClipPtr SynthPresets::Click() {
  Synth click = Synth::Tone(Waveform::Sine, 2200.0f, 900.0f, 0.03f);
  click.Mix(Synth::Noise(0.004f, 0.5f, 7));
  click.Envelope({0.001f, 0.01f, 0.3f, 0.015f}).Normalize(PEAK * 0.75f);
  return click.ToClip("Click");
}

AudioClipPtr SynthPresets::Pop() {
  Synth pop = Synth::Tone(Waveform::Sine, 320.0f, 1100.0f, 0.09f);
  // Both layers rise by the same ratio over the same time, so this one stays an octave above the
  // first all the way through the glide.
  pop.Mix(Synth::Tone(Waveform::Triangle, 640.0f, 2200.0f, 0.09f, 0.25f));
  pop.Envelope({0.003f, 0.03f, 0.5f, 0.05f}).Normalize(PEAK);
  return pop.ToClip("Pop");
}

AudioClipPtr SynthPresets::Whoosh() {
  Synth whoosh = Synth::Noise(0.35f, 1.0f, 11);
  whoosh.LowPass(300.0f, 2500.0f).Envelope({0.15f, 0.05f, 0.8f, 0.15f}).Normalize(PEAK * 0.7f);
  return whoosh.ToClip("Whoosh");
}

AudioClipPtr SynthPresets::MergeChime() {
  // Starts empty and grows as Mix lengthens it: the last bell starts at 0.14 s and rings for 0.45
  // s, giving 0.59 s.
  Synth chime = Synth::Silence(0.0f);
  chime.Mix(Bell(1046.5f, 0.45f), 0.0f);   // C6
  chime.Mix(Bell(1318.5f, 0.45f), 0.07f);  // E6
  chime.Mix(Bell(1568.0f, 0.45f), 0.14f);  // G6
  chime.Normalize(PEAK);
  return chime.ToClip("MergeChime");
}

AudioClipPtr SynthPresets::Coin() {
  Synth first = Synth::Tone(Waveform::Square, 987.8f, 987.8f, 0.07f, 0.5f);  // B5
  first.Envelope({0.002f, 0.02f, 0.8f, 0.01f});
  Synth second = Synth::Tone(Waveform::Square, 1318.5f, 1318.5f, 0.23f, 0.5f);  // E6
  second.Envelope({0.002f, 0.08f, 0.5f, 0.12f});
  // Filtering after the join makes one cutoff glide span both notes; filtering each note first
  // would restart it at the second.
  first.Append(second).LowPass(6000.0f, 4000.0f).Normalize(PEAK * 0.7f);
  return first.ToClip("Coin");
}

AudioClipPtr SynthPresets::Fail() {
  Synth high = Synth::Tone(Waveform::Saw, 392.0f, 370.0f, 0.3f);  // G4, sagging
  high.Envelope({0.01f, 0.1f, 0.7f, 0.08f});
  Synth low = Synth::Tone(Waveform::Saw, 293.7f, 220.0f, 0.4f);  // D4 falling to A3
  low.Envelope({0.01f, 0.1f, 0.7f, 0.2f});
  high.Append(low).LowPass(1800.0f, 700.0f).Normalize(PEAK * 0.8f);
  return high.ToClip("Fail");
}

AudioClipPtr SynthPresets::Rev() {
  Synth rev = Synth::Tone(Waveform::Saw, 70.0f, 160.0f, 0.25f, 0.8f);
  rev.Mix(Synth::Tone(Waveform::Square, 35.0f, 80.0f, 0.25f, 0.4f));
  rev.LowPass(500.0f, 1400.0f).Envelope({0.02f, 0.05f, 0.8f, 0.1f}).Normalize(PEAK * 0.7f);
  return rev.ToClip("Rev");
}

AudioClipPtr SynthPresets::Thud() {
  Synth thud = Synth::Tone(Waveform::Sine, 180.0f, 55.0f, 0.15f);
  thud.Mix(Synth::Noise(0.03f, 0.6f, 5).LowPass(900.0f, 300.0f));
  thud.Envelope({0.002f, 0.06f, 0.3f, 0.07f}).Normalize(PEAK);
  return thud.ToClip("Thud");
}

AudioClipPtr SynthPresets::Horn() {
  Synth horn = Synth::Tone(Waveform::Square, 415.3f, 415.3f, 0.18f, 0.6f);  // G#4
  horn.Mix(Synth::Tone(Waveform::Square, 523.3f, 523.3f, 0.18f, 0.5f));     // C5
  horn.LowPass(2200.0f, 1600.0f).Envelope({0.01f, 0.04f, 0.85f, 0.05f}).Normalize(PEAK * 0.6f);
  return horn.ToClip("Horn");
}

AudioClipPtr SynthPresets::Fanfare() {
  constexpr std::array<float, 4> NOTES{523.3f, 659.3f, 784.0f, 1046.5f};  // C5 E5 G5 C6
  Synth fanfare = Synth::Silence(0.0f);
  for (std::size_t i = 0; i < NOTES.size(); ++i) {
    const bool last = i + 1 == NOTES.size();
    const float seconds = last ? 0.5f : 0.13f;
    Synth note = Synth::Tone(Waveform::Triangle, NOTES[i], NOTES[i], seconds);
    note.Mix(Synth::Tone(Waveform::Square, NOTES[i], NOTES[i], seconds, 0.15f));
    note.Envelope({0.005f, 0.05f, 0.7f, last ? 0.3f : 0.04f});
    // Notes start every 0.13 s, so the last begins at 0.39 s, together with the bell mixed in
    // below, and both end at 0.89 s.
    fanfare.Mix(note, static_cast<float>(i) * 0.13f);
  }
  fanfare.Mix(Bell(784.0f, 0.5f), 0.39f, 0.5f);
  fanfare.Normalize(PEAK);
  return fanfare.ToClip("Fanfare");
}

AudioClipPtr SynthPresets::Lullaby() {
  // Eight bars of four beats at 100 beats a minute: a melody over a root-and-fifth bass.
  constexpr float BEAT = 0.3f;
  constexpr std::array<float, 32> MELODY{
      659.3f, 784.0f, 880.0f, 784.0f, 659.3f, 587.3f, 523.3f, 587.3f,  // E G A G  E D C D
      659.3f, 659.3f, 587.3f, 523.3f, 587.3f, 659.3f, 784.0f, 659.3f,  // E E D C  D E G E
      880.0f, 784.0f, 659.3f, 784.0f, 880.0f, 987.8f, 880.0f, 784.0f,  // A G E G  A B A G
      659.3f, 587.3f, 523.3f, 587.3f, 659.3f, 587.3f, 523.3f, 493.9f,  // E D C D  E D C B
  };
  constexpr std::array<float, 8> BASS{130.8f, 110.0f, 174.6f, 196.0f,   // C A F G
                                      130.8f, 110.0f, 174.6f, 196.0f};  // C A F G
  // Allocated at full length, 32 * 0.3 = 9.6 s, which keeps the short gap after the last note.
  Synth tune = Synth::Silence(BEAT * static_cast<float>(MELODY.size()));
  for (std::size_t i = 0; i < MELODY.size(); ++i) {
    Synth note = Synth::Tone(Waveform::Triangle, MELODY[i], MELODY[i], BEAT * 0.95f, 0.5f);
    note.Envelope({0.01f, 0.08f, 0.5f, 0.1f});
    tune.Mix(note, static_cast<float>(i) * BEAT);
  }
  for (std::size_t bar = 0; bar < BASS.size(); ++bar) {
    const float start = static_cast<float>(bar) * 4 * BEAT;
    for (int beat = 0; beat < 4; beat += 2) {
      // The root sounds on beat 0 and its fifth, 1.5 times the frequency, on beat 2: 130.8 Hz is
      // followed by 196.2 Hz.
      const float hz = beat == 0 ? BASS[bar] : BASS[bar] * 1.5f;
      Synth note = Synth::Tone(Waveform::Sine, hz, hz, BEAT * 1.9f, 0.45f);
      note.Envelope({0.02f, 0.2f, 0.6f, 0.2f});
      tune.Mix(note, start + static_cast<float>(beat) * BEAT);
    }
  }
  tune.Normalize(PEAK * 0.6f);
  return tune.ToClip("Lullaby");
}

// Matches the exact, case-sensitive name and synthesises the clip anew on each call, so callers
// that play it often should keep the pointer. An unknown name gives null.
AudioClipPtr SynthPresets::ByName(std::string_view name) {
  using Maker = AudioClipPtr (*)();
  static constexpr std::array<std::pair<std::string_view, Maker>, 11> PRESETS{{
      {"Click", &SynthPresets::Click},
      {"Pop", &SynthPresets::Pop},
      {"Whoosh", &SynthPresets::Whoosh},
      {"MergeChime", &SynthPresets::MergeChime},
      {"Coin", &SynthPresets::Coin},
      {"Fail", &SynthPresets::Fail},
      {"Rev", &SynthPresets::Rev},
      {"Thud", &SynthPresets::Thud},
      {"Horn", &SynthPresets::Horn},
      {"Fanfare", &SynthPresets::Fanfare},
      {"Lullaby", &SynthPresets::Lullaby},
  }};
  for (const auto& [presetName, make] : PRESETS)
    if (presetName == name) return make();
  return nullptr;
}

}  // namespace engine
