/*
 * Checks generated sounds by measuring their samples: length, peak, and pitch counted from zero
 * crossings. The tests build a signal with Tone, Noise or Silence, change it in place with calls
 * such as Envelope, Mix and LowPass, and measure it again. Later tests turn signals into clips and
 * hold every listed preset to limits on length, loudness and a quiet ending. Tolerances allow for
 * sampling, since a crest or a crossing seldom falls exactly on a sample.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthPresets.h"

using namespace engine;

namespace {

// Rising zero crossings between two sample indices: about the frequency times the time span.
int RisingCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
  // The range excludes its end and starts with the pair (from, from + 1), so nothing before it is
  // read. A sample of exactly 0 counts once, as the next pair no longer starts below zero. A wave
  // that starts at 0 loses its first rise, one reason callers allow an error of 2 or more.
  int n = 0;
  for (std::size_t i = from + 1; i < to; ++i)
    if (s[i - 1] < 0 && s[i] >= 0) ++n;
  return n;
}

float PeakOf(const std::vector<float>& s, std::size_t from, std::size_t to) {
  // An empty range gives 0; the end must not exceed the size of the samples.
  float peak = 0;
  for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::fabs(s[i]));
  return peak;
}

struct ToneCase {
  Waveform waveform;
  float hz;
  float seconds;
  float amplitude;
};

TEST(SynthTest, TonesHaveTheirLengthPeakAndPitch) {
  const ToneCase cases[] = {
      {Waveform::Sine, 440, 0.5f, 0.5f},
      {Waveform::Square, 220, 0.25f, 0.8f},
      {Waveform::Triangle, 1000, 0.1f, 1.0f},
      {Waveform::Saw, 330, 1.0f, 0.3f},
  };
  for (const ToneCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.waveform));
    // Equal start and end frequencies make a steady tone, so 440 Hz for 0.5 s should cross upwards
    // about 220 times.
    const Synth tone = Synth::Tone(c.waveform, c.hz, c.hz, c.seconds, c.amplitude);
    EXPECT_EQ(tone.Samples().size(), static_cast<std::size_t>(std::lround(c.seconds * 44100)));
    EXPECT_NEAR(tone.Seconds(), c.seconds, 1e-4f);
    EXPECT_NEAR(tone.Peak(), c.amplitude, c.amplitude * 0.03f);
    EXPECT_NEAR(RisingCrossings(tone.Samples(), 0, tone.Samples().size()), c.hz * c.seconds, 2);
  }
}

TEST(SynthTest, AGlideEndsAtItsTargetFrequency) {
  const Synth glide = Synth::Tone(Waveform::Sine, 200, 800, 1.0f);
  const std::size_t tenth = glide.Samples().size() / 10;
  // Exponential glide: about 200 Hz over the first tenth, about 800 Hz over the last.
  EXPECT_NEAR(RisingCrossings(glide.Samples(), 0, tenth), 20 * 1.07, 2);
  // The pitch follows 200 * 4^t, which averages about 200 * 1.07 Hz over the first tenth of a
  // second and about 800 / 1.07 Hz over the last. That makes roughly 21 and 75 crossings.
  EXPECT_NEAR(RisingCrossings(glide.Samples(), 9 * tenth, 10 * tenth), 80 / 1.07, 3);
}

TEST(SynthTest, EnvelopeShapesAttackSustainAndRelease) {
  Synth held = Synth::Tone(Waveform::Square, 100, 100, 1.0f);  // flat +-1 most of the time
  // Attack 0.1 s, decay 0.1 s, sustain level 0.5, release 0.2 s. The release therefore runs from
  // 0.8 s to 1 s, and at 0.99 s the level is down to 0.5 * 0.01 / 0.2 = 0.025.
  held.Envelope({0.1f, 0.1f, 0.5f, 0.2f});
  const auto& s = held.Samples();
  auto at = [](float seconds) { return static_cast<std::size_t>(seconds * 44100); };
  EXPECT_LT(PeakOf(s, 0, at(0.01f)), 0.11f);                  // rising
  EXPECT_NEAR(PeakOf(s, at(0.09f), at(0.11f)), 1.0f, 0.05f);  // top of the attack
  EXPECT_NEAR(PeakOf(s, at(0.3f), at(0.7f)), 0.5f, 0.01f);    // sustain
  EXPECT_LT(PeakOf(s, at(0.99f), s.size()), 0.03f);           // released to silence

  // Phases that do not fit are squeezed, never run past the end.
  Synth shortOne = Synth::Tone(Waveform::Sine, 440, 440, 0.05f);
  // The phases ask for 0.3 s but the tone has 0.05 s, which is 2205 samples.
  shortOne.Envelope({0.1f, 0.1f, 0.5f, 0.1f});
  EXPECT_EQ(shortOne.Samples().size(), 2205u);
  EXPECT_LT(std::fabs(shortOne.Samples().back()), 0.01f);
}

TEST(SynthTest, MixingAndAppendingKeepTimeAndRate) {
  Synth base = Synth::Silence(0.1f);
  base.Mix(Synth::Tone(Waveform::Sine, 440, 440, 0.1f, 0.5f), 0.05f);  // runs past the end
  EXPECT_NEAR(base.Seconds(), 0.15f, 1e-4f);
  // The tone starts at 0.05 s * 44100 = sample 2205, so all before it stays silent.
  EXPECT_EQ(PeakOf(base.Samples(), 0, 2205), 0.0f);
  // Source and target are the same object here, so Mix must cope with reading the samples it
  // changes: 0.5 + 0.5 = 1.
  base.Mix(base, 0.0f, 1.0f);  // doubling with itself
  EXPECT_NEAR(base.Peak(), 1.0f, 0.02f);
  base.Append(Synth::Silence(0.25f));
  EXPECT_NEAR(base.Seconds(), 0.4f, 1e-4f);
  base.Normalize(0.8f);
  EXPECT_NEAR(base.Peak(), 0.8f, 1e-6f);
  // Signals at different rates are refused rather than resampled.
  EXPECT_THROW(base.Mix(Synth::Silence(0.1f, 22050)), std::invalid_argument);
  EXPECT_THROW(base.Append(Synth::Silence(0.1f, 22050)), std::invalid_argument);
}

TEST(SynthTest, NoiseIsRepeatableAndFiltersDownAsTheCutoffFalls) {
  const Synth a = Synth::Noise(0.2f, 0.5f, 3);
  // The last argument is the seed: the same one repeats the noise sample for sample.
  EXPECT_EQ(a.Samples(), Synth::Noise(0.2f, 0.5f, 3).Samples());
  EXPECT_NE(a.Samples(), Synth::Noise(0.2f, 0.5f, 4).Samples());
  EXPECT_LE(a.Peak(), 0.5f);
  EXPECT_GT(a.Peak(), 0.45f);
  // LowPass works in place, so a copy keeps the original for comparison.
  Synth dull = a;
  dull.LowPass(200, 200);
  // A low cutoff takes most of the energy of white noise away.
  EXPECT_LT(dull.Peak(), a.Peak() * 0.5f);
}

TEST(SynthTest, ClipsKeepTheSignalInEitherFormat) {
  Synth loud = Synth::Tone(Waveform::Sine, 440, 440, 0.1f, 1.5f);
  const AudioClipPtr floats = loud.ToClip("loud");
  const AudioClipPtr ints = loud.ToClip("loud16", SampleFormat::Int16);
  EXPECT_EQ(floats->Samples(), static_cast<int>(loud.Samples().size()));
  EXPECT_EQ(floats->Channels(), 1);
  EXPECT_EQ(floats->Frequency(), 44100);
  EXPECT_FLOAT_EQ(floats->Peak(), 1.0f);  // clipped
  EXPECT_EQ(ints->Format(), SampleFormat::Int16);
  EXPECT_NEAR(ints->Peak(), 1.0f, 1e-4f);
  // One step of a 16-bit sample is about 0.00003, well inside the tolerance.
  EXPECT_NEAR(ints->Sample(100, 0), floats->Sample(100, 0), 1e-4f);
}

struct PresetCase {
  const char* name;
  std::function<AudioClipPtr()> make;
  float minSeconds;
  float maxSeconds;
};

TEST(SynthTest, PresetsAreShortAudibleAndEndQuietly) {
  const PresetCase cases[] = {
      {"Click", SynthPresets::Click, 0.02f, 0.05f},
      {"Pop", SynthPresets::Pop, 0.06f, 0.12f},
      {"Whoosh", SynthPresets::Whoosh, 0.3f, 0.4f},
      {"MergeChime", SynthPresets::MergeChime, 0.5f, 0.7f},
      {"Coin", SynthPresets::Coin, 0.25f, 0.35f},
      {"Fail", SynthPresets::Fail, 0.6f, 0.8f},
      {"Rev", SynthPresets::Rev, 0.2f, 0.3f},
      {"Thud", SynthPresets::Thud, 0.12f, 0.18f},
      {"Fanfare", SynthPresets::Fanfare, 0.8f, 1.0f},
      {"Lullaby", SynthPresets::Lullaby, 9.5f, 9.7f},
  };
  for (const PresetCase& c : cases) {
    SCOPED_TRACE(c.name);
    const AudioClipPtr clip = c.make();
    EXPECT_EQ(clip->Name(), c.name);
    // An unknown name would give a null pointer here, so this also relies on the lookup finding
    // each listed name.
    EXPECT_EQ(SynthPresets::ByName(c.name)->Samples(), clip->Samples());
    EXPECT_GE(clip->Length(), c.minSeconds);
    EXPECT_LE(clip->Length(), c.maxSeconds);
    EXPECT_GT(clip->Peak(), 0.3f);
    EXPECT_LE(clip->Peak(), 0.8f + 1e-5f);
    // The last millisecond is near silence: no click when the clip stops.
    float tail = 0;
    // 44 frames are a millisecond at 44100 Hz; even the shortest length allowed above, 0.02 s, has
    // 882.
    for (int f = clip->Samples() - 44; f < clip->Samples(); ++f)
      tail = std::max(tail, std::fabs(clip->Sample(f, 0)));
    EXPECT_LT(tail, 0.05f);
  }
}

TEST(SynthTest, OnlyPresetNamesAreFound) {
  // The lookup minds upper and lower case, and a miss returns null instead of a default sound, so
  // callers must check.
  EXPECT_EQ(SynthPresets::ByName("click"), nullptr);
  EXPECT_EQ(SynthPresets::ByName(""), nullptr);
}

}  // namespace
