/*
 * Opens the settings pop-up from the HUD's gear and checks its life span, its three switches and
 * its privacy button. The fixture starts the game so that the HUD is up, and Open then taps the
 * gear and waits for the pop-up to finish appearing. Each switch is followed from the tap to the
 * system's state, its change event, the click sound, the log line and the knob's position.
 * References that notice destruction stand in for plain ones wherever the pop-up may close.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/platform/HeadlessUrlOpener.h"
#include "engine/platform/LogCapture.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/audio/MusicSystem.h"
#include "game/audio/SoundSystem.h"
#include "game/audio/VibrationSystem.h"
#include "game/core/events/AudioEvents.h"
#include "game/ui/GameWindows.h"
#include "game/ui/PopUpSystem.h"
#include "game/ui/SettingsPopUp.h"
#include "game/ui/SettingsSlider.h"
#include "scenarios/GameRunTest.h"

namespace vorn {
namespace {

// How often each system said that its switch changed.
struct SwitchEvents {
  // Counting begins with construction, so a new instance made before each tap starts from zero.
  int sound = 0, music = 0, vibration = 0;
  void OnSound(const SoundStatusChangedEvent&) { ++sound; }
  void OnMusic(const MusicStatusChangedEvent&) { ++music; }
  void OnVibration(const VibrationChangeEvent&) { ++vibration; }
  SwitchEvents() {
    EventManager::Register<&SwitchEvents::OnSound>(*this);
    EventManager::Register<&SwitchEvents::OnMusic>(*this);
    EventManager::Register<&SwitchEvents::OnVibration>(*this);
  }
};

// The settings pop-up as the player reaches it: the gear of the HUD.
class SettingsPopUpTest : public GameRunTest {
 protected:
  void SetUp() override {
    GameRunTest::SetUp();
    // A ready level is not enough: the gear belongs to the HUD, which appears once play has
    // started.
    States().StartGame();
    ASSERT_TRUE(RunUntil([] { return Windows().IsVisible<GamePlayWindow>(); }, 30));
  }
  static PopUpSystem& PopUps() { return *Vorn::GetSystem<PopUpSystem>(); }
  // Taps the gear and waits until the pop-up has scaled in.
  static SettingsPopUp& Open() {
    const GamePlayWindow& hud = *Windows().Get<GamePlayWindow>();
    Tap(ScreenOfUi(Find(hud.GetGameObject(), "SettingsButton")));
    // Up to 60 frames, one second, for the scaling. The check is non-fatal because a function that
    // returns a reference cannot leave early through a fatal one.
    EXPECT_TRUE(RunUntil([] { return PopUps().IsVisible<SettingsPopUp>(); }, 60));
    return *PopUps().Get<SettingsPopUp>();
  }
  // A point of the dimmer outside the card.
  static engine::Vec2 OutsideTheCard() { return {540, 150}; }
};

TEST_F(SettingsPopUpTest, EachOpeningIsANewPopUpDestroyedAtTheEndOfTheFrameItClosesIn) {
  SettingsPopUp& first = Open();
  // Goes false when the pop-up is destroyed. After the closing tap it is this that gets asked, not
  // the plain reference.
  const engine::Ref<SettingsPopUp> firstRef(first);
  // A tap on the card itself must not reach the closing area behind it. The half second leaves
  // time for a wrongly started closing to show.
  Tap(ScreenOfUi(Find(first.GetGameObject(), "Contents")));
  Seconds(0.5f);
  EXPECT_TRUE(first.IsVisible()) << "a tap on the card keeps it open";

  Tap(OutsideTheCard());
  bool destroyedInItsLastFrame = false;
  for (int frame = 0; frame < 30 && firstRef; ++frame) {
    // Read before the frame is stepped, because afterwards the pop-up may no longer exist. If it
    // was still disappearing before the very frame that destroyed it, closing and destruction fell
    // into the same frame.
    const bool wasDisappearing = firstRef->IsDisappearing();
    Frame();
    if (!firstRef) destroyedInItsLastFrame = wasDisappearing;
  }
  EXPECT_FALSE(firstRef);
  EXPECT_TRUE(destroyedInItsLastFrame);
  EXPECT_EQ(PopUps().Get<SettingsPopUp>(), nullptr) << "it left the window list";

  // The sound is switched while no pop-up is open, so the next one can know of it only by reading
  // the system when it opens.
  Vorn::GetSystem<SoundSystem>()->ChangeSoundStatus();
  SettingsPopUp& second = Open();
  EXPECT_NE(&second, firstRef.Get());
  EXPECT_FALSE(second.soundToggle->IsOn()) << "a new opening shows the current state";
  EXPECT_TRUE(second.musicToggle->IsOn());
}

TEST_F(SettingsPopUpTest, ABackgroundTapWhileScalingInClosesAtOnce) {
  const GamePlayWindow& hud = *Windows().Get<GamePlayWindow>();
  // Open would wait until the scaling is over, so the gear is tapped by hand here. The two frames
  // of that tap leave the pop-up still growing, which the assertion confirms before the test goes
  // on.
  Tap(ScreenOfUi(Find(hud.GetGameObject(), "SettingsButton")));
  ASSERT_NE(PopUps().Get<SettingsPopUp>(), nullptr);
  const engine::Ref<SettingsPopUp> popUp(PopUps().Get<SettingsPopUp>());
  ASSERT_TRUE(popUp->IsAppearing());
  Tap(OutsideTheCard());
  // The tap takes two frames itself, so the pop-up may be gone already. Otherwise it must be on
  // its way out rather than still appearing.
  EXPECT_TRUE(!popUp || popUp->IsDisappearing());
  ASSERT_TRUE(RunUntil([&] { return !popUp; }, 60));
}

TEST_F(SettingsPopUpTest, EachSwitchFlipsItsSystemOnceAndItsKnobFollows) {
  // One row of the pop-up: the name of its object, how to read its system's state, which counter
  // its event raises and the start of the log line. The texts are compared as they stand, spelling
  // included, and sound and music share the same one.
  struct Case {
    const char* row;
    std::function<bool()> state;
    std::function<int(const SwitchEvents&)> changes;
    const char* message;
  };
  const std::vector<Case> cases{
      {"SOUND", [] { return Vorn::GetSystem<SoundSystem>()->IsSoundEnabled(); },
       [](const SwitchEvents& e) { return e.sound; }, "Music sound status changed to: "},
      {"MUSIC", [] { return Vorn::GetSystem<MusicSystem>()->IsMusicEnabled(); },
       [](const SwitchEvents& e) { return e.music; }, "Music sound status changed to: "},
      {"VIBRATION", [] { return Vorn::GetSystem<VibrationSystem>()->IsVibrationEnabled(); },
       [](const SwitchEvents& e) { return e.vibration; }, "Vibraiton status changed to: "},
  };
  SettingsPopUp& popUp = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // Searched in two steps, since the object called "Switch" is looked for within its own row.
    engine::GameObject& track = Find(Find(popUp.GetGameObject(), c.row), "Switch");
    const SettingsSlider& slider = *track.GetComponent<SettingsSlider>();
    const bool before = c.state();
    // Before any tap the knob must already stand on the side that matches the system.
    EXPECT_FLOAT_EQ(slider.markTransform->AnchoredPosition().x,
                    before ? SettingsSlider::ACTIVE_X : SettingsSlider::INACTIVE_X);
    // Two taps, there and back, so each row leaves its system as it found it. Sound comes first
    // and is restored, and the rows after it are tested with the same setting as before.
    for (const bool expected : {!before, before}) {
      SwitchEvents events;
      engine::LogCapture log;
      SoundSystem& sounds = *Vorn::GetSystem<SoundSystem>();
      // Clears the source, so the list read below holds the sounds of this tap alone.
      sounds.AudioSource()->Stop();
      Tap(ScreenOfUi(track));
      EXPECT_EQ(c.changes(events), 1);
      EXPECT_EQ(c.state(), expected);
      const auto& played = sounds.AudioSource()->OneShots();
      // Asked after the tap: with sound on at first, the first tap on SOUND silences its own
      // click, while the second is heard as the enabling one. The other rows click both times.
      if (sounds.IsSoundEnabled()) {
        const SoundType click =
            expected ? SoundType::ToggleButtonEnabled : SoundType::ToggleButtonDisabled;
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].clip, sounds.FindUISound({}, click)->Clip());
      } else {
        EXPECT_TRUE(played.empty()) << "the sound switch just turned the sound off";
      }
      EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                               std::string(c.message) + (expected ? "True" : "False")));
      // The tap's two frames are too short for the knob's slide, so its resting place is read
      // after a pause.
      Seconds(0.3f);
      EXPECT_FLOAT_EQ(slider.markTransform->AnchoredPosition().x,
                      expected ? SettingsSlider::ACTIVE_X : SettingsSlider::INACTIVE_X);
    }
  }
}

// The game ships its privacy page: the button opens that local file, which says what is stored
// and that nothing leaves the device.
TEST_F(SettingsPopUpTest, ThePrivacyButtonOpensThePageTheGameShips) {
  engine::HeadlessUrlOpener opener;
  // Puts a recording opener in place of the current one, so the tap opens no browser. The opener
  // lives on this function's stack, so the previous one is put back right after the tap, before
  // the checks.
  engine::UrlOpener* previous = engine::UrlOpener::Install(&opener);
  SettingsPopUp& popUp = Open();
  Tap(ScreenOfUi(Find(popUp.GetGameObject(), "PrivacyPolicyButton")));
  engine::UrlOpener::Install(previous);
  const std::filesystem::path page = GameScenes::DataFolder() / "privacy-policy.html";
  EXPECT_EQ(GameScenes::PrivacyPolicyAddress(), page.string());
  // Comparing the whole list also proves that the tap opened one address and no more.
  EXPECT_EQ(opener.Opened(), std::vector<std::string>{engine::UrlOpener::FileAddress(page)});
  // A page that is missing leaves the text empty, so the searches below fail rather than the
  // reading.
  std::ifstream file(page);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The page must contain the promise itself and name each kind of stored data, word for word, so
  // rewording it there means changing these phrases too.
  for (const char* says : {"Nothing the game stores or records leaves", "Save.dat",
                           "settings store", "analytics.jsonl"})
    EXPECT_NE(text.find(says), std::string::npos) << says;
}

}  // namespace
}  // namespace vorn
