/*
 * Checks the two pure calculations behind a source's loudness: the gain that distance leaves in
 * each rolloff mode, and the gain that a chain of mixer groups multiplies together. Neither needs
 * a scene or a running engine.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioRolloff.h"
#include "engine/tween/AnimationCurve.h"

using namespace engine;

namespace {

TEST(RolloffTest, EachModeAtSampleDistances) {
  struct Case {
    AudioRolloffMode mode;
    float distance;
    float gain;
  };
  const AnimationCurve curve = AnimationCurve::EaseInOut(0, 1, 1, 0);
  // min 2, max 20
  const Case cases[] = {
      {AudioRolloffMode::Logarithmic, 0, 1},     {AudioRolloffMode::Logarithmic, 2, 1},
      {AudioRolloffMode::Logarithmic, 4, 0.5f},  {AudioRolloffMode::Logarithmic, 10, 0.2f},
      {AudioRolloffMode::Logarithmic, 20, 0.1f}, {AudioRolloffMode::Logarithmic, 100, 0.1f},
      {AudioRolloffMode::Linear, 1, 1},          {AudioRolloffMode::Linear, 11, 0.5f},
      {AudioRolloffMode::Linear, 20, 0},         {AudioRolloffMode::Linear, 50, 0},
      {AudioRolloffMode::Custom, 0, 1},          {AudioRolloffMode::Custom, 10, 0.5f},
      {AudioRolloffMode::Custom, 5, 0.84375f},   {AudioRolloffMode::Custom, 40, 0},
  };
  // Logarithmic is min / distance and stops falling at max: 2 / 4 = 0.5, and 0.1 from 20 on.
  // Linear gives (20 - 11) / 18 = 0.5. Custom reads the curve at distance / max: 5 / 20 = 0.25
  // gives 1 - 0.15625 = 0.84375.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " at " << c.distance);
    EXPECT_NEAR(RolloffGain(c.mode, curve, 2, 20, c.distance), c.gain, 1e-5f);
  }
}

TEST(RolloffTest, NestedGroupsMultiplyTheirVolumes) {
  auto master = AudioMixerGroup::Create("Master");
  auto music = AudioMixerGroup::Create("Music", master);
  master->SetVolumeDb(-20);
  music->SetVolumeDb(6);
  // Decibels add where gains multiply: -20 + 6 = -14 dB, about 0.1995.
  EXPECT_NEAR(music->EffectiveGain(), 0.1f * 1.99526f, 1e-5f);
  EXPECT_EQ(music->Parent(), master);
  music->SetVolumeDb(100);
  // Volumes above the limit are clamped, not refused.
  EXPECT_EQ(music->VolumeDb(), AudioMixerGroup::MAX_DB);
  master->SetMute(true);
  EXPECT_EQ(music->EffectiveGain(), 0.0f);
  EXPECT_NEAR(AudioMixerGroup::Create("Free")->EffectiveGain(), 1.0f, 1e-6f);
}

}  // namespace
