/*
 * Checks the sound a SoftwareMixer makes from the scene's playing sources, by rendering a few
 * samples and comparing them with values worked out by hand. Most tests start sources with Speaker
 * and render straight from a mixer without running the frame loop, so no game time passes between
 * two renders. The last test installs a recording backend instead and lets the frame loop drive
 * the sound, which ties the sample count to the clock.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// At 1000 frames a second one clip frame is a millisecond, so SetTime(0.002) lands on frame 2.
constexpr int RATE = 1000;

// A constant level, easy to follow through the gains.
AudioClipPtr Level(float value, float seconds = 1.0f) {
  return AudioClip::FromFloats("level", std::vector<float>(std::size_t(seconds * RATE), value), 1,
                               RATE);
}

// Sample i holds i / 1000: reading it back shows where and how fast a voice reads.
AudioClipPtr Ramp(int frames) {
  std::vector<float> s(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) s[static_cast<std::size_t>(i)] = static_cast<float>(i) / 1000;
  return AudioClip::FromFloats("ramp", std::move(s), 1, RATE);
}

class MixerTest : public EngineTest {
 protected:
  AudioSource& Speaker(AudioClipPtr clip, const Vec3& at = Vec3(0)) {
    GameObject& o = GameObject::Create("speaker");
    o.GetTransform().SetPosition(at);
    auto& s = o.AddComponent<AudioSource>();
    s.SetClip(std::move(clip));
    s.Play();
    return s;
  }
  // Left and right of the first frame.
  std::pair<float, float> FirstFrame() const {
    // Two floats hold exactly one stereo frame, left before right.
    std::vector<float> out(2);
    mixer.Render(out);
    return {out[0], out[1]};
  }
  SoftwareMixer mixer{RATE, 2};
};

TEST_F(MixerTest, VolumeMutePanAndGroupsReachTheOutput) {
  struct Case {
    const char* name;
    float volume;
    bool mute;
    float groupDb;
    bool groupMute;
    bool parentMute;
    float pan;
    float left;
    float right;
  };
  const float half = AudioMixerGroup::DbToLinear(-6.0f);  // ~0.501
  // Panning only turns down the far side: half right gives 0.5 * (1 - 0.5) = 0.25 on the left and
  // leaves 0.5 on the right. The floor of -80 dB must be real silence: the plain formula would
  // give 0.5 * 0.0001 = 0.00005, which is more than the tolerance allows.
  const Case cases[] = {
      {"plain", 1, false, 0, false, false, 0, 0.5f, 0.5f},
      {"volume", 0.5f, false, 0, false, false, 0, 0.25f, 0.25f},
      {"muted source", 1, true, 0, false, false, 0, 0, 0},
      {"group -6 dB", 1, false, -6, false, false, 0, 0.5f * half, 0.5f * half},
      {"group at the floor", 1, false, -80, false, false, 0, 0, 0},
      {"muted group", 1, false, 0, true, false, 0, 0, 0},
      {"muted parent group", 1, false, 0, false, true, 0, 0, 0},
      {"pan left", 1, false, 0, false, false, -1, 0.5f, 0},
      {"half right", 1, false, 0, false, false, 0.5f, 0.25f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh run, or the speakers of earlier cases would add to the sum.
    Restart();
    AudioSource& s = Speaker(Level(0.5f));
    auto master = AudioMixerGroup::Create("Master");
    auto sfx = AudioMixerGroup::Create("Sfx", master);
    s.SetOutputAudioMixerGroup(sfx);
    s.SetVolume(c.volume);
    s.SetMute(c.mute);
    s.SetPanStereo(c.pan);
    sfx->SetVolumeDb(c.groupDb);
    sfx->SetMute(c.groupMute);
    master->SetMute(c.parentMute);
    const auto [left, right] = FirstFrame();
    EXPECT_NEAR(left, c.left, 1e-5f);
    EXPECT_NEAR(right, c.right, 1e-5f);
  }
}

TEST_F(MixerTest, VoicesAddUpAndPausedSourcesAreSilent) {
  AudioSource& s = Speaker(Level(0.25f));
  s.PlayOneShot(Level(0.5f), 0.5f);
  s.PlayOneShot(Level(0.5f));
  Speaker(Level(0.125f));
  // One-shots sound on top of the source's own clip, and the first is scaled to 0.5 * 0.5 = 0.25.
  // The sum is 1.125, so the mixer must not cut its output at 1.
  EXPECT_NEAR(FirstFrame().first, 0.25f + 0.25f + 0.5f + 0.125f, 1e-6f);
  s.Pause();
  // Pausing a source silences its one-shots along with its clip, which leaves only the other
  // speaker.
  EXPECT_NEAR(FirstFrame().first, 0.125f, 1e-6f);
}

TEST_F(MixerTest, PitchResamplesAndANonLoopingClipFallsSilentAtItsEnd) {
  AudioSource& s = Speaker(Ramp(8));
  SoftwareMixer mono(RATE, 1);
  std::vector<float> out(6);

  s.SetPitch(0.5f);  // half steps, interpolated
  // The read positions are 0, 0.5, 1, 1.5 and so on, so output 1 lies midway between the samples 0
  // and 0.001.
  mono.Render(out);
  EXPECT_NEAR(out[1], 0.0005f, 1e-6f);
  EXPECT_NEAR(out[3], 0.0015f, 1e-6f);

  s.SetPitch(2);
  s.SetTime(0.002);  // from frame 2: 2, 4, 6, then the end
  mono.Render(out);
  EXPECT_NEAR(out[0], 0.002f, 1e-6f);
  EXPECT_NEAR(out[2], 0.006f, 1e-6f);
  EXPECT_EQ(out[3], 0.0f);

  s.SetLoop(true);  // wraps: ... 6, 0, 2
  // The render before did not move the source, so this one starts from frame 2 again: 2, 4, 6,
  // then 8 wraps to 0 in the eight-frame clip.
  mono.Render(out);
  EXPECT_NEAR(out[3], 0.0f, 1e-6f);
  EXPECT_NEAR(out[4], 0.002f, 1e-6f);
}

TEST_F(MixerTest, ThreeDSoundsFadeWithDistanceAndPanTowardsTheirSide) {
  GameObject& ears = GameObject::Create("camera");
  ears.AddComponent<AudioListener>();
  AudioSource& s = Speaker(Level(1.0f), {10, 0, 0});  // to the listener's right
  // With this range the gain at distance 10 is (20 - 10) / 20 = 0.5.
  s.SetRolloffMode(AudioRolloffMode::Linear);
  s.SetMinDistance(0);
  s.SetMaxDistance(20);

  s.SetSpatialBlend(1);
  auto [left, right] = FirstFrame();
  EXPECT_NEAR(left, 0.0f, 1e-5f);
  EXPECT_NEAR(right, 0.5f, 1e-5f);

  s.SetSpatialBlend(0.5f);  // halfway to 2D: gain 0.75, pan 0.5
  std::tie(left, right) = FirstFrame();
  EXPECT_NEAR(left, 0.375f, 1e-5f);
  EXPECT_NEAR(right, 0.75f, 1e-5f);

  // Turned around, the sound is on the left.
  s.SetSpatialBlend(1);
  ears.GetTransform().SetEulerAngles({0, 180, 0});
  std::tie(left, right) = FirstFrame();
  EXPECT_NEAR(left, 0.5f, 1e-5f);
  EXPECT_NEAR(right, 0.0f, 1e-5f);

  // Without a listener a 3D sound is heard as if at the ears.
  Object::DestroyImmediate(&ears);
  std::tie(left, right) = FirstFrame();
  EXPECT_NEAR(left, 1.0f, 1e-5f);
  EXPECT_NEAR(right, 1.0f, 1e-5f);
}

TEST_F(MixerTest, TheFrameLoopRecordsExactlyWhatPlayedInStepWithTheClock) {
  auto backend = std::make_unique<RecordingAudioBackend>(44100, 1);
  // Taken before the move below, which leaves the pointer empty.
  RecordingAudioBackend& recording = *backend;
  Audio::SetBackend(std::move(backend));
  AudioSource& s = Speaker(Level(0.5f, 0.25f));
  // Each frame owes 44100 / 60 = 735 samples.
  FrameLoop::RunFrames(60, 1.0f / 60);
  // 60 frames of a sixtieth: one second of samples, with no frame lost to rounding.
  ASSERT_EQ(recording.Samples().size(), 44100u);
  EXPECT_FLOAT_EQ(recording.Samples()[100], 0.5f);
  // The 0.25 s clip at 1 kHz, resampled: sound up to a quarter second, silence after.
  EXPECT_FLOAT_EQ(recording.Samples()[10900], 0.5f);
  // The clip ends at sample 44100 * 0.25 = 11025, between the two indices checked.
  EXPECT_FLOAT_EQ(recording.Samples()[11100], 0.0f);
  EXPECT_FALSE(s.IsPlaying());
}

}  // namespace
