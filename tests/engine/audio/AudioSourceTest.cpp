/*
 * Checks playback of audio sources without any sound, on a backend that records each started play.
 * A source has one main clip with a position, plus a list of one-shots that run beside it with
 * positions of their own. The tests step frames of 1/60 s, so positions follow from counting: 6
 * frames are 0.1 s. Stopping or deactivating a source ends both kinds of playback, while changing
 * its clip ends only the main one.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60;

// `seconds` long at 1 kHz, so lengths are easy to reason about in frames.
AudioClipPtr Clip(const char* name, float seconds) {
  // A vector built from a size alone holds zeros, so the clip is silent but has a real length: 0.1
  // s becomes 100 samples.
  return AudioClip::FromFloats(name, std::vector<float>(static_cast<std::size_t>(seconds * 1000)),
                               1, 1000);
}

class AudioSourceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The game object owns the component, so this pointer must not be used once that object is
    // destroyed.
    source = &GameObject::Create("speaker").AddComponent<AudioSource>();
  }
  // The cast to a reference throws if another backend is installed, so a wrong setup fails loudly.
  SilentAudioBackend& Backend() { return dynamic_cast<SilentAudioBackend&>(Audio::Backend()); }

  AudioSource* source = nullptr;
  AudioClipPtr click = Clip("click", 0.1f);
  AudioClipPtr chime = Clip("chime", 0.5f);
};

TEST_F(AudioSourceTest, OneShotsOverlapOnOneSourceAndEachEndsOnItsOwn) {
  source->SetClip(chime);
  source->Play();
  source->PlayOneShot(click, 0.75f);
  FrameLoop::RunFrames(3, FRAME);  // 50 ms
  source->PlayOneShot(click, 0.5f);
  source->PlayOneShot(chime);
  ASSERT_EQ(source->OneShots().size(), 3u);
  EXPECT_TRUE(source->IsPlaying());  // one-shots never cut the source's clip

  // This is a log of starts in call order, the main clip first and then the three one-shots. Plays
  // that end leave the source's list but not this log.
  const auto& plays = Backend().Plays();
  ASSERT_EQ(plays.size(), 4u);
  EXPECT_FALSE(plays[0].oneShot);
  EXPECT_EQ(plays[0].clip, chime);
  EXPECT_TRUE(plays[1].oneShot);
  EXPECT_FLOAT_EQ(plays[1].volumeScale, 0.75f);
  EXPECT_DOUBLE_EQ(plays[1].time, 0.0);
  EXPECT_FLOAT_EQ(plays[2].volumeScale, 0.5f);
  EXPECT_NEAR(plays[2].time, 0.05, 1e-6);
  EXPECT_EQ(plays[2].source.Get(), source);

  // The clicks run from 0 to 0.1 s and from 0.05 to 0.15 s. Six frames reach 0.1 s and end the
  // first; four more reach 0.167 s and end the second. The one-shot chime lasts until 0.55 s.
  FrameLoop::RunFrames(3, FRAME);  // the first click (100 ms) has ended
  ASSERT_EQ(source->OneShots().size(), 2u);
  EXPECT_FLOAT_EQ(source->OneShots()[0].volumeScale, 0.5f);
  FrameLoop::RunFrames(4, FRAME);  // the second click too
  ASSERT_EQ(source->OneShots().size(), 1u);
  EXPECT_EQ(source->OneShots()[0].clip, chime);
  EXPECT_NEAR(source->OneShots()[0].startTime, 0.05, 1e-6);
}

TEST_F(AudioSourceTest, PlayRestartsPauseKeepsThePositionStopRewinds) {
  source->SetClip(chime);
  source->Play();
  FrameLoop::RunFrames(6, FRAME);
  EXPECT_NEAR(source->Time(), 0.1, 1e-4);
  // Playing again while already playing starts over from 0 rather than carrying on.
  source->Play();
  EXPECT_DOUBLE_EQ(source->Time(), 0.0);
  FrameLoop::RunFrames(6, FRAME);

  source->PlayOneShot(click);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  // 30 frames are 0.5 s, enough to finish both the chime and the click if they were not held.
  FrameLoop::RunFrames(30, FRAME);  // nothing moves, one-shots included
  EXPECT_NEAR(source->Time(), 0.1, 1e-4);
  ASSERT_EQ(source->OneShots().size(), 1u);
  EXPECT_DOUBLE_EQ(source->OneShots()[0].position, 0.0);
  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());
  FrameLoop::RunFrames(6, FRAME);
  // Six frames on top of the kept 0.1 s; the time spent paused is not made up.
  EXPECT_NEAR(source->Time(), 0.2, 1e-4);

  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_DOUBLE_EQ(source->Time(), 0.0);
  EXPECT_TRUE(source->OneShots().empty());
}

TEST_F(AudioSourceTest, AClipEndsUnlessItLoopsAndPitchSetsTheSpeed) {
  struct Case {
    bool loop;
    float pitch;
    int frames;
    bool playing;
    double time;
  };
  // Each expected time is frames / 60 * pitch. With looping, 36 frames are 0.6 s, which less the
  // 0.5 s length leaves 0.1. The counts stay clear of the exact end, such as 30 frames at pitch 1,
  // where rounding could decide the result.
  const Case cases[] = {
      {false, 1.0f, 29, true, 29.0 / 60},  // 0.483 s of 0.5
      {false, 1.0f, 31, false, 0.0},       // ended and rewound
      {true, 1.0f, 36, true, 0.1},         // wrapped around
      {false, 2.0f, 14, true, 28.0 / 60},  // twice as fast
      {false, 2.0f, 16, false, 0.0},      {false, 0.5f, 59, true, 59.0 / 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << " pitch " << c.pitch);
    source->SetClip(chime);
    source->SetLoop(c.loop);
    source->SetPitch(c.pitch);
    // Earlier cases may leave the source playing, and setting the same clip again does not stop
    // it, so this restart is what puts each case back at 0.
    source->Play();
    FrameLoop::RunFrames(c.frames, FRAME);
    EXPECT_EQ(source->IsPlaying(), c.playing);
    EXPECT_NEAR(source->Time(), c.time, 1e-4);
  }
}

TEST_F(AudioSourceTest, PlaybackRunsOnRealTime) {
  source->SetClip(chime);
  source->Play();
  Time::SetTimeScale(0);  // a paused game still plays its sounds
  FrameLoop::RunFrames(12, FRAME);
  // 12 frames are 0.2 s of real time, although scaled game time stands still.
  EXPECT_NEAR(source->Time(), 0.2, 1e-4);
  EXPECT_NEAR(Audio::Time(), 0.2, 1e-4);
}

TEST_F(AudioSourceTest, OnlyALiveSourcePlaysAndLeavingTheHierarchyStopsIt) {
  source->SetClip(chime);
  source->Play();
  source->PlayOneShot(click);
  source->GetGameObject().SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(source->OneShots().empty());
  // On an inactive object both calls are ignored, not queued: neither one is playing, and the
  // source is not listed with the audio facility.
  source->Play();
  source->PlayOneShot(click);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(source->OneShots().empty());
  EXPECT_TRUE(Audio::Sources().empty());

  source->GetGameObject().SetActive(true);  // plays on enable: it has a clip
  EXPECT_TRUE(source->IsPlaying());
  source->SetPlayOnAwake(false);
  // Disabling stops the clip that was playing. Enabling lists the source again but, with play on
  // awake off, leaves it silent.
  source->SetEnabled(false);
  source->SetEnabled(true);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(Audio::Sources(), std::vector<AudioSource*>{source});
}

TEST_F(AudioSourceTest, ASourcePlayedWhileItsTemplateIsBuiltKeepsPlaying) {
  const Template jingle =
      Template::Of<AudioSource>("Jingle", [this](GameObject& root) -> AudioSource& {
        auto& s = root.AddComponent<AudioSource>();  // its hooks wait for the whole copy
        // With this off, the component cannot start by itself when it goes live, so any playback
        // seen afterwards comes from the Play() call below. That call is made before the hooks
        // have run, and their running later must not reset it.
        s.SetPlayOnAwake(false);
        s.SetClip(chime);
        s.Play();
        s.PlayOneShot(click);
        return s;
      });
  AudioSource& built = jingle.Instantiate<AudioSource>();
  EXPECT_TRUE(built.IsPlaying());
  EXPECT_EQ(built.OneShots().size(), 1u);
  FrameLoop::RunFrames(3, FRAME);
  EXPECT_NEAR(built.Time(), 0.05, 1e-4);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsItAndSettersClampToTheirRanges) {
  source->SetClip(chime);
  source->Play();
  source->PlayOneShot(click);
  source->SetClip(chime);  // the same clip: nothing changes
  EXPECT_TRUE(source->IsPlaying());
  source->SetClip(click);
  EXPECT_FALSE(source->IsPlaying());
  // The one-shot click carries on, as it does not depend on the source's current clip.
  EXPECT_EQ(source->OneShots().size(), 1u);
  source->SetClip(nullptr);
  // With no clip set, playing does nothing.
  source->Play();
  EXPECT_FALSE(source->IsPlaying());

  source->SetClip(chime);
  // The chime is 0.5 s long, so a time of 9 is cut back to its end.
  source->SetTime(9);
  EXPECT_DOUBLE_EQ(source->Time(), chime->Length());
  // Each value lies beyond one end of its range, and the setter stores the nearest limit. The
  // checks can therefore compare exactly. A pitch of -1 becomes 0, so a clip never runs backwards.
  source->SetVolume(2);
  source->SetPitch(-1);
  source->SetPanStereo(-3);
  source->SetSpatialBlend(1.5f);
  source->SetPriority(999);
  source->SetReverbZoneMix(5);
  source->SetDopplerLevel(9);
  source->SetSpread(720);
  source->SetMinDistance(-1);
  EXPECT_EQ(source->Volume(), 1.0f);
  EXPECT_EQ(source->Pitch(), 0.0f);
  EXPECT_EQ(source->PanStereo(), -1.0f);
  EXPECT_EQ(source->SpatialBlend(), 1.0f);
  EXPECT_EQ(source->Priority(), 256);
  EXPECT_EQ(source->ReverbZoneMix(), 1.1f);
  EXPECT_EQ(source->DopplerLevel(), 5.0f);
  EXPECT_EQ(source->Spread(), 360.0f);
  EXPECT_EQ(source->MinDistance(), 0.0f);
}

TEST_F(AudioSourceTest, ADestroyedSourceLeavesTheAudioFacility) {
  source->SetClip(chime);
  source->Play();
  // This takes effect inside the call, so the source is gone from the list before any frame runs.
  // `source` dangles from here on.
  Object::DestroyImmediate(&source->GetGameObject());
  EXPECT_TRUE(Audio::Sources().empty());
  FrameLoop::RunFrames(2, FRAME);
  // The log entry outlives the source, and its reference now reads as empty instead of pointing to
  // freed memory.
  EXPECT_FALSE(Backend().Plays().front().source);
}

}  // namespace
