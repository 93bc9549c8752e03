#include "engine/audio/SynthPresets.h"

#include "engine/audio/Synth.h"

namespace engine {
namespace {

constexpr float PEAK = 0.8f;

// A bell: the note plus a quieter octave, struck and left to ring out.
Synth Bell(float hz, float seconds) {
  Synth note = Synth::Tone(Waveform::Sine, hz, hz, seconds);
  note.Mix(Synth::Tone(Waveform::Sine, hz * 2.0f, hz * 2.0f, seconds, 0.3f));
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

}  // namespace engine
