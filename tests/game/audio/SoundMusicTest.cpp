/*
 * Exercises sound and music playback on engine audio sources with synthesised clips, a fake save
 * store and events gathered in vectors. The fixture builds the sound system from a click and a
 * coin; the derived one adds a music system with two tracks. Their tests call the systems, step
 * frames and look at the source's clip, time and one-shots. The last two tests need no fixture and
 * read audio records, one the real data and one broken texts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/platform/LogCapture.h"
#include "game/audio/AudioLibrary.h"
#include "game/audio/MusicSystem.h"
#include "game/audio/SoundComponent.h"
#include "game/audio/SoundSystem.h"
#include "game/audio/UiSoundComponent.h"
#include "game/core/EventManager.h"
#include "game/core/events/AudioEvents.h"
#include "tests/game/audio/AudioFixture.h"

namespace audiotest {
namespace {

using vorn::MusicSystem;
using vorn::MusicType;
using vorn::SoundSystem;
using vorn::SoundType;

class SoundMusicTest : public AudioFixture {
 protected:
  // The base clears the saved data and installs the save service, which has to happen before a
  // system starts up, since a saved switch is read then. The clips come next because the author
  // callback puts them into uiSounds while the object is still inactive.
  void SetUp() override {
    AudioFixture::SetUp();
    click = MakeSound(SoundType::ButtonClick, "click");
    coin = MakeSound(SoundType::CurrencyUpdate, "coin");
    sounds = &MakeSystem<SoundSystem>([&](SoundSystem& s) { s.uiSounds = {click, coin}; });
    vorn::EventManager::Register<&SoundMusicTest::OnSound>(*this);
    vorn::EventManager::Register<&SoundMusicTest::OnMusic>(*this);
  }
  void OnSound(const vorn::SoundStatusChangedEvent& e) { soundEvents.push_back(e.SoundStatus()); }
  void OnMusic(const vorn::MusicStatusChangedEvent& e) { musicEvents.push_back(e.MusicStatus()); }

  [[nodiscard]] std::size_t UiOneShots() const { return sounds->AudioSource()->OneShots().size(); }

  vorn::SoundPtr click, coin;
  SoundSystem* sounds = nullptr;
  std::vector<bool> soundEvents, musicEvents;
};

TEST_F(SoundMusicTest, UiSoundsAreLookedUpByNameOrByTypeWhenTheNameIsBlank) {
  struct Case {
    const char* name;
    SoundType type;
    const vorn::Sound* expected;
  };
  const std::vector<Case> cases{
      {"coin", SoundType::ButtonClick, coin.get()},  // a name wins over the type
      {"   ", SoundType::CurrencyUpdate, coin.get()},
      {"", SoundType::ButtonClick, click.get()},
      {"Coin", SoundType::None, nullptr},  // names are case-sensitive
      {"", SoundType::Merge, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sounds->FindUISound(c.name, c.type).get(), c.expected) << '"' << c.name << '"';
  // Without a sound, PlayUI falls back on the same name and type lookup; the blank name leaves the
  // type to decide.
  sounds->PlayUI(nullptr, "   ", SoundType::CurrencyUpdate);
  ASSERT_EQ(UiOneShots(), 1u);
  EXPECT_EQ(sounds->AudioSource()->OneShots()[0].clip, coin->Clip());
}

TEST_F(SoundMusicTest, SoundOffSilencesNewSoundsButLetsPlayingOnesFinishAndIsSaved) {
  sounds->PlayUI(click.get());
  ASSERT_EQ(UiOneShots(), 1u);
  EXPECT_FALSE(sounds->ChangeSoundStatus());
  EXPECT_EQ(soundEvents, std::vector<bool>{false});
  sounds->PlayUI(coin.get());
  sounds->PlayUI(nullptr, "coin");
  // Three frames are 0.05 s of a 2 s clip, so the click cannot have ended by itself.
  Frames(3);
  EXPECT_EQ(UiOneShots(), 1u) << "the click plays on, nothing new starts";

  sounds->Save();
  EXPECT_EQ(std::get<bool>(coretest::FakeSaveSystem::data[SoundSystem::IS_SOUND_ENABLED_KEY]),
            false);
  EXPECT_TRUE(sounds->ChangeSoundStatus());
  sounds->PlayUI(coin.get());
  // The click from before plus this coin; the two asks made while sound was off are dropped, not
  // played later.
  EXPECT_EQ(UiOneShots(), 2u);
}

TEST_F(SoundMusicTest, ASavedSoundSwitchIsReadBeforeStartUp) {
  // Stored before the system exists because the switch is read as it initialises. The test uses
  // SoundMusicTest since MusicTest would already have made a music system with empty saved data.
  coretest::FakeSaveSystem::data[MusicSystem::IS_MUSIC_ENABLED_KEY] = false;
  MusicSystem& music = MakeSystem<MusicSystem>([](MusicSystem&) {});
  EXPECT_FALSE(music.IsMusicEnabled());
}

TEST_F(SoundMusicTest, SoundComponentPlaysThroughItsIdleSourceElseAsOneShot) {
  const vorn::SoundPtr bump = MakeSound(SoundType::CarBump, "bump");
  engine::GameObject& car = engine::GameObject::Create("Car");
  vorn::AudioableData settings;
  settings.priority = 7;
  vorn::SoundComponent& component =
      car.AddComponent<vorn::SoundComponent>(std::vector<vorn::SoundPtr>{bump, coin}, settings);
  engine::AudioSource* source = component.AudioSource();
  ASSERT_NE(source, nullptr);
  // The first sound of the list is preloaded into the source, which is why the bump can play
  // through it and the coin goes over it.
  EXPECT_EQ(source->Clip(), bump->Clip());
  EXPECT_EQ(source->Priority(), 7);
  EXPECT_EQ(source->RolloffMode(), engine::AudioRolloffMode::Custom);

  component.Play(SoundType::CarBump);  // idle, holds the clip: through the source
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_TRUE(source->OneShots().empty());
  component.Play(SoundType::CarBump);         // now busy: over it
  component.Play(SoundType::CurrencyUpdate);  // another clip: over it
  // The second bump and the coin; the first bump plays on the source itself and is not a one-shot.
  EXPECT_EQ(source->OneShots().size(), 2u);
  component.Play(SoundType::Merge);  // not in the list
  EXPECT_EQ(source->OneShots().size(), 2u);
}

TEST_F(SoundMusicTest, ComponentsWithoutSoundsReportIt) {
  engine::LogCapture log;
  engine::GameObject& box = engine::GameObject::Create("Box");
  box.AddComponent<vorn::SoundComponent>(std::vector<vorn::SoundPtr>{});
  // With an empty list the component removes itself during AddComponent, so it can no longer be
  // found here and the returned reference is not kept.
  EXPECT_EQ(box.GetComponent<vorn::SoundComponent>(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           " Sound Component of gameobject: Box does not have sound, destroying "
                           "component..."));

  engine::GameObject& button = engine::GameObject::Create("Quit");
  button.AddComponent<vorn::UiSoundComponent>().OnPointerClick({});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Sound has not been assigned to the Quit"));
  EXPECT_EQ(UiOneShots(), 0u);
}

// Adds a music system whose two tracks share the type Music1, so a lookup by type has to choose,
// and the first in the list, theme, wins. The source pointer is borrowed from music.
class MusicTest : public SoundMusicTest {
 protected:
  void SetUp() override {
    SoundMusicTest::SetUp();
    theme = MakeMusic(MusicType::Music1, "theme");
    other = MakeMusic(MusicType::Music1, "other");
    music = &MakeSystem<MusicSystem>([&](MusicSystem& m) { m.musicList = {theme, other}; });
    source = music->AudioSource();
  }
  vorn::MusicPtr theme, other;
  MusicSystem* music = nullptr;
  engine::AudioSource* source = nullptr;
};

TEST_F(MusicTest, PlayStartsATrackOnceAndRestartsOnlyAStoppedOne) {
  music->Play("theme");
  ASSERT_TRUE(source->IsPlaying());
  // Half a second in, a restart would show as a time back at 0.
  Frames(30);
  const double position = source->Time();
  music->Play("", MusicType::Music1);  // the same track by type: not restarted
  EXPECT_DOUBLE_EQ(source->Time(), position);
  music->Pause();
  music->Play("theme");  // loaded but paused: starts again
  EXPECT_TRUE(source->IsPlaying());
  music->Play("other");
  EXPECT_EQ(source->Clip(), other->Clip());
  music->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(MusicTest, TheMusicSwitchPausesAndResumesTheLoadedTrack) {
  music->Play("theme");
  Frames(30);
  const double position = source->Time();
  EXPECT_FALSE(music->ChangeMusicStatus());
  EXPECT_TRUE(source->IsPaused());
  music->Play("theme");  // off: asks are ignored
  music->UnPause("theme");
  EXPECT_TRUE(source->IsPaused());
  Frames(10);
  // Play("theme") was asked while music was off, yet the loaded track resumes at its old position
  // instead of starting over.
  EXPECT_TRUE(music->ChangeMusicStatus());
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_DOUBLE_EQ(source->Time(), position) << "resumed where it paused";
  EXPECT_EQ(musicEvents, (std::vector<bool>{false, true}));

  music->Pause();
  music->UnPause("other");  // another track than the one loaded
  EXPECT_TRUE(source->IsPaused());
  music->UnPause("", MusicType::Music1);  // the first Music1 is the loaded one
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(MusicTest, SwitchingOnWithNothingLoadedStartsNothing) {
  music->ChangeMusicStatus();
  // Music starts switched on, so the first call turns it off and this one on again; with no
  // earlier ask there is nothing to start.
  music->ChangeMusicStatus();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->Clip(), nullptr);
}

// With music saved off, the theme asked for at start-up plays nothing; switching music on
// during the run starts it.
TEST_F(MusicTest, ATrackAskedForWhileMusicIsOffStartsWhenMusicIsSwitchedOn) {
  EXPECT_FALSE(music->ChangeMusicStatus());
  // The ask is remembered without loading the clip, hence the null Clip below; switching on then
  // plays theme, the first Music1.
  music->Play("", MusicType::Music1);
  EXPECT_EQ(source->Clip(), nullptr);
  EXPECT_TRUE(music->ChangeMusicStatus());
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->Clip(), theme->Clip());
  // Once played, the ask is spent: off and on again resumes the same track.
  Frames(20);
  // About 0.33 s in; an ask that was still pending would restart the theme and bring this back to
  // 0.
  const double position = source->Time();
  music->ChangeMusicStatus();
  music->ChangeMusicStatus();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_DOUBLE_EQ(source->Time(), position);
}

TEST(AudioLibrary, TheShippedRecordsCoverEverySoundTypeAndALoopingTheme) {
  const auto library = vorn::AudioLibrary::ReadFile(VORN_TEST_SOURCE_DIR "/../data/audio.json");
  ASSERT_TRUE(library) << library.error;
  // Starts at 1 and so leaves out the value 0. LevelFailed is the upper end, so a type added after
  // it needs a new bound here.
  for (int type = 1; type <= static_cast<int>(SoundType::LevelFailed); ++type) {
    const bool found = std::any_of(
        library.value->sounds.begin(), library.value->sounds.end(),
        [&](const vorn::SoundPtr& s) { return s->Type() == type && s->Clip() != nullptr; });
    EXPECT_TRUE(found) << "no sound of type " << type;
  }
  ASSERT_EQ(library.value->music.size(), 1u);
  EXPECT_TRUE(library.value->music[0]->Loop());
  EXPECT_GT(library.value->music[0]->Clip()->Length(), 5.0f);
}

TEST(AudioLibrary, ABadRecordIsRefusedNamingTheField) {
  struct Case {
    const char* text;
    // The text expected after the file name. The volume row stops before the permitted range,
    // which works because the check looks for a substring.
    const char* message;
  };
  const std::vector<Case> cases{
      {R"({"sounds": [{"type": "Boing", "name": "a", "clip": "Click"}]})",
       "sounds[0].type: unknown type 'Boing'"},
      {R"({"sounds": [{"type": "ButtonClick", "name": "a", "clip": "click.wav"}]})",
       "sounds[0].clip: no synthesiser preset is called 'click.wav'"},
      {R"({"music": [{"type": "Music1", "clip": "Lullaby"}]})", "music[0].name: missing"},
      {R"({"sounds": [{"type": "ButtonClick", "name": "a", "clip": "Pop", "volume": 2}]})",
       "sounds[0].volume: must be from"},
      {R"({"music": [{"type": "Music1", "name": "a", "clip": "Pop", "loop": 1}]})",
       "music[0].loop: must be true or false"},
  };
  for (const Case& c : cases) {
    const auto library = vorn::AudioLibrary::ReadText(c.text, "audio.json");
    EXPECT_FALSE(library) << c.text;
    EXPECT_NE(library.error.find(std::string("audio.json: ") + c.message), std::string::npos)
        << library.error;
  }
}

}  // namespace
}  // namespace audiotest
