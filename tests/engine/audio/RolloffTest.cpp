#include <gtest/gtest.h>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioRolloff.h"
#include "engine/audio/RolloffCurve.h"

using namespace engine;

namespace {

TEST(RolloffTest, EachModeAtSampleDistances) {
  struct Case {
    AudioRolloffMode mode;
    float distance;
    float gain;
  };
  const RolloffCurve curve = RolloffCurve::Default();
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
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " at " << c.distance);
    EXPECT_NEAR(RolloffGain(c.mode, curve, 2, 20, c.distance), c.gain, 1e-5f);
  }
}

TEST(RolloffTest, CurvesInterpolateBetweenKeysAndHoldOutside) {
  RolloffCurve curve({{1, 0, 0, 0}, {0, 1, 0, 0}});  // given out of order
  EXPECT_EQ(curve.Keys().front().time, 0);
  curve.AddKey({0.5f, 0.8f, 0, 0});
  EXPECT_FLOAT_EQ(curve.Evaluate(-1), 1);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.8f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 0.4f);  // flat tangents: half way in value
  EXPECT_FLOAT_EQ(curve.Evaluate(2), 0);

  // Tangents of -1 on a straight line from 1 to 0 make the segment exactly linear.
  const RolloffCurve line({{0, 1, -1, -1}, {1, 0, -1, -1}});
  EXPECT_FLOAT_EQ(line.Evaluate(0.3f), 0.7f);
  EXPECT_FLOAT_EQ(RolloffCurve().Evaluate(0.3f), 1);
}

TEST(RolloffTest, NestedGroupsMultiplyTheirVolumes) {
  auto master = AudioMixerGroup::Create("Master");
  auto music = AudioMixerGroup::Create("Music", master);
  master->SetVolumeDb(-20);
  music->SetVolumeDb(6);
  EXPECT_NEAR(music->EffectiveGain(), 0.1f * 1.99526f, 1e-5f);
  EXPECT_EQ(music->Parent(), master);
  music->SetVolumeDb(100);
  EXPECT_EQ(music->VolumeDb(), AudioMixerGroup::MAX_DB);
  master->SetMute(true);
  EXPECT_EQ(music->EffectiveGain(), 0.0f);
  EXPECT_NEAR(AudioMixerGroup::Create("Free")->EffectiveGain(), 1.0f, 1e-6f);
}

}  // namespace
