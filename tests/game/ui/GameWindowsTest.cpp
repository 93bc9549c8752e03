/*
 * Checks the won and failed windows, the level label and the buttons that load a level. The
 * fixture installs a counting level system in place of a real one, so a test can hold the level
 * unready and see how many loads were asked for. Window builders wire up the parts while the
 * object is inactive and then activate it; the tests call Appear and sample the window along a
 * timeline. The button tests then check two separate guards: whether the level is ready, and
 * whether this showing of the button has already been used.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BaseSystem.h"
#include "game/core/EventManager.h"
#include "game/core/ILevelService.h"
#include "game/core/Vorn.h"
#include "game/core/events/GameStateEvents.h"
#include "game/ui/GameWindows.h"
#include "game/ui/LevelButtons.h"
#include "support/GameTest.h"

namespace vorn {
namespace {

constexpr float DELTA = 0.01f;

// Rounds to the nearest whole frame, so a float quotient just under a whole number does not lose a
// frame.
void Seconds(float seconds) {
  engine::FrameLoop::RunFrames(static_cast<int>(seconds / DELTA + 0.5f), DELTA);
}

// A level system that counts load requests; a load keeps the level unready until Finish.
class CountingLevels final : public BaseSystem<CountingLevels>, public ILevelService {
 public:
  int loads = 0;
  int highest = 4;
  bool ready = true;
  void ConfigureAndLoadLevel() override {
    ++loads;
    // The level stays unready until a test calls Finish, which stands for the end of the load and
    // lets a test press at any point before it.
    ready = false;
  }
  void Finish() { ready = true; }
  [[nodiscard]] int HighestLevelNumber() const override { return highest; }
  [[nodiscard]] bool IsLevelReady() const override { return ready; }
};

// Records the canvas events in the order they arrive. Its constructor registers this very object,
// so it is created before Appear in order to miss nothing.
struct CanvasEvents {
  std::vector<std::string> lines;
  void OnWon(const GameWonEventOnCanvas&) { lines.emplace_back("won on canvas"); }
  void OnFailed(const GameFailedEventOnCanvas&) { lines.emplace_back("failed on canvas"); }
  CanvasEvents() {
    EventManager::Register<&CanvasEvents::OnWon>(*this);
    EventManager::Register<&CanvasEvents::OnFailed>(*this);
  }
};

class GameWindowsTest : public GameTest {
 protected:
  // The level system is installed before any window or button is made. The pointer kept here is
  // the instance behind ILevelService, so changing its fields steers what the code under test
  // sees.
  void SetUp() override {
    GameTest::SetUp();
    Vorn::InstallService<ILevelService, CountingLevels>();
    levels = Vorn::GetSystem<CountingLevels>();
  }

  // A window object with what the protocol needs, inactive until `Activate`.
  template <class W>
  W& Window() {
    engine::GameObject& root = engine::GameObject::Create("Window");
    // Adding the component to an inactive object leaves time to assign its parts and durations.
    // The builders below activate the root only once everything is set.
    root.SetActive(false);
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::CanvasGroup>();
    return root.AddComponent<W>();
  }
  static engine::Transform& Part(engine::GameObject& root, const char* name) {
    return engine::RectTransform::Create(name, &root.GetTransform()).GetTransform();
  }
  static engine::Image& Dimmer(engine::GameObject& root) {
    return Part(root, "Background").GetGameObject().AddComponent<engine::Image>();
  }

  // The delays are short and differ from one another, so each step of the appearance falls at a
  // moment of its own in the timeline.
  GameWonWindow& WonWindow() {
    GameWonWindow& won = Window<GameWonWindow>();
    engine::GameObject& root = won.GetGameObject();
    won.youWin = &Part(root, "YouWin");
    won.nextButton = &Part(root, "Next");
    won.backgroundImage = &Dimmer(root);
    won.particles = {&Part(root, "Confetti").GetGameObject()};
    won.youWinDuration = 0.4f;
    won.nextButtonDelay = 0.5f;
    won.nextButtonDuration = 0.3f;
    root.SetActive(true);
    return won;
  }
  // The text is copied into the callback, because the window keeps the callback after this
  // function and its parameter are gone. An empty optional stands for no recorded reason.
  GameFailedWindow& FailedWindow(std::optional<std::string> infoText) {
    GameFailedWindow& failed = Window<GameFailedWindow>();
    engine::GameObject& root = failed.GetGameObject();
    failed.youLose = &Part(root, "YouLose");
    failed.retryButton = &Part(root, "Retry");
    failed.backgroundImage = &Dimmer(root);
    failed.outOfSpaceImage = &Part(root, "OutOfSpace").GetGameObject();
    failed.outOfTimeImage = &Part(root, "OutOfTime").GetGameObject();
    engine::GameObject& blocker = Part(root, "Blocker").GetGameObject();
    blocker.SetActive(false);
    failed.blockerObject = &blocker;
    failed.youLoseDuration = 0.4f;
    failed.retryButtonDelay = 0.5f;
    failed.retryButtonDuration = 0.3f;
    failed.gameEndInfoText = [infoText] { return infoText; };
    root.SetActive(true);
    return failed;
  }

  CountingLevels* levels = nullptr;
};

// What the test looks at, at one moment of an appearance.
struct Moment {
  float at;  // seconds since Appear
  float backgroundAlpha;
  bool bannerGrowing;  // scale above 0
  bool buttonGrowing;
  bool particlesOn;
  int canvasEvents;
  bool visible;
};

TEST_F(GameWindowsTest, TheWonWindowCelebratesThenShowsTheBannerThenTheNextButton) {
  GameWonWindow& won = WonWindow();
  // Listens before the window appears. The count in each row is a running total, so the 1 in the
  // last two rows means that the event came once and was not repeated.
  CanvasEvents events;
  won.Appear();
  // Celebration at 1 s, banner and dimmer at 2 s, event and button at 2.5 s (+ frames).
  const std::vector<Moment> timeline{
      {0.5f, 0, false, false, false, 0, false},   {1.5f, 0, false, false, true, 0, false},
      {2.3f, 0.47f, true, false, true, 0, false}, {2.7f, 0.47f, true, true, true, 1, true},
      {3.5f, 0.47f, true, true, true, 1, true},
  };
  float now = 0;
  for (const Moment& m : timeline) {
    Seconds(m.at - now);
    now = m.at;
    SCOPED_TRACE(testing::Message() << "at " << m.at << " s");
    EXPECT_NEAR(won.backgroundImage->GetColor().a, m.backgroundAlpha, 1e-4);
    // Mid-tween the exact scale depends on the easing, so the rows only ask whether it has left
    // zero. The final size of 1 is checked after the last row.
    EXPECT_EQ(won.youWin->LocalScale().x > 0, m.bannerGrowing);
    EXPECT_EQ(won.nextButton->LocalScale().x > 0, m.buttonGrowing);
    EXPECT_EQ(won.particles[0]->ActiveSelf(), m.particlesOn);
    EXPECT_EQ(static_cast<int>(events.lines.size()), m.canvasEvents);
    EXPECT_EQ(won.IsVisible(), m.visible);
  }
  EXPECT_FLOAT_EQ(won.nextButton->LocalScale().x, 1);
  EXPECT_FLOAT_EQ(won.youWin->LocalScale().x, 1);

  // Showing it again starts from nothing.
  won.Appear();
  // No frame runs between the second Appear and these checks, so the reset has to happen inside
  // the call and not in a later tween step.
  EXPECT_FLOAT_EQ(won.backgroundImage->GetColor().a, 0);
  EXPECT_FLOAT_EQ(won.youWin->LocalScale().x, 0);
  EXPECT_FALSE(won.particles[0]->ActiveSelf());
}

// The retry button has a delay of 0.5 s, so the rows at 0.45 s and 0.7 s sit on either side of its
// start. The rows reuse Moment, but particlesOn is not compared here.
TEST_F(GameWindowsTest, TheFailedWindowDimsShowsTheBannerThenTheRetryButton) {
  GameFailedWindow& failed = FailedWindow("OUT OF SPACE!");
  CanvasEvents events;
  failed.Appear();
  const std::vector<Moment> timeline{
      {0.1f, 0.5f, true, false, false, 0, false},
      {0.45f, 0.5f, true, false, false, 0, false},
      {0.7f, 0.5f, true, true, false, 1, true},
  };
  float now = 0;
  for (const Moment& m : timeline) {
    Seconds(m.at - now);
    now = m.at;
    SCOPED_TRACE(testing::Message() << "at " << m.at << " s");
    // The tolerance is wide because the dimmer may still be fading: 0.3 to 0.7 passes. The exact
    // 0.5 is checked half a second after the last row.
    EXPECT_NEAR(failed.backgroundImage->GetColor().a, m.backgroundAlpha, 0.2f);
    EXPECT_EQ(failed.youLose->LocalScale().x > 0, m.bannerGrowing);
    EXPECT_EQ(failed.retryButton->LocalScale().x > 0, m.buttonGrowing);
    EXPECT_EQ(static_cast<int>(events.lines.size()), m.canvasEvents);
    EXPECT_EQ(failed.IsVisible(), m.visible);
  }
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(failed.backgroundImage->GetColor().a, 0.5f);
  EXPECT_EQ(events.lines, std::vector<std::string>{"failed on canvas"});
}

TEST_F(GameWindowsTest, TheFailedWindowPicksThePictureOfTheReason) {
  struct Case {
    std::optional<std::string> infoText;
    bool outOfSpaceBefore, outOfTimeBefore;
    bool outOfSpace, outOfTime;
  };
  // In the first three rows the pictures start as the opposite of what is expected, so a window
  // that did nothing would fail. The last two expect no change: one starts with both on, the other
  // with only the time picture on.
  const std::vector<Case> cases{
      {"OUT OF SPACE!", false, true, true, false},
      {"Time is up", true, false, false, true},
      {"out of space!", true, false, false, true},  // the comparison is exact
      {std::nullopt, true, true, true, true},       // no record: both as they were
      {"", false, true, false, true},               // no text: both as they were
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.infoText.value_or("(none)"));
    GameFailedWindow& failed = FailedWindow(c.infoText);
    // Set after the builder has activated the window and before Appear, so the choice being tested
    // is the one made while appearing.
    failed.outOfSpaceImage->SetActive(c.outOfSpaceBefore);
    failed.outOfTimeImage->SetActive(c.outOfTimeBefore);
    failed.Appear();
    Seconds(0.2f);
    EXPECT_EQ(failed.outOfSpaceImage->ActiveSelf(), c.outOfSpace);
    EXPECT_EQ(failed.outOfTimeImage->ActiveSelf(), c.outOfTime);
  }
}

// The second number is the highest plus one, except at INT_MAX, where adding one would overflow a
// signed int. 4 gives "4 5", INT_MAX - 1 still counts up, and INT_MAX is shown twice.
TEST_F(GameWindowsTest, TheLevelLabelShowsTheLevelAndTheNextUpToTheLastNumberThereIs) {
  struct Case {
    int highest;
    const char* shown;
  };
  for (const Case c : {Case{1, "1 2"}, Case{4, "4 5"}, Case{INT_MAX - 1, "2147483646 2147483647"},
                       Case{INT_MAX, "2147483647 2147483647"}}) {
    SCOPED_TRACE(c.highest);
    // Has to be set before the panel is activated: the texts are read straight after activation
    // without a frame in between.
    levels->highest = c.highest;
    engine::GameObject& label = engine::GameObject::Create("LevelPanel");
    label.SetActive(false);
    LevelPanel& panel = label.AddComponent<LevelPanel>();
    panel.levelText = &engine::GameObject::Create("Level").AddComponent<engine::Text>();
    panel.levelNextText = &engine::GameObject::Create("Next").AddComponent<engine::Text>();
    label.SetActive(true);
    EXPECT_EQ(panel.levelText->GetText() + " " + panel.levelNextText->GetText(), c.shown);
  }
}

// Every button that loads a level takes one press, and ignores the rest until the next level
// is ready and the button is shown again.
TEST_F(GameWindowsTest, ADoublePressOfALevelButtonStartsOneLoad) {
  struct Case {
    const char* name;
    // Builds the button, sets showAgain, returns the press.
    std::function<std::function<void()>()> make;
  };
  // Declared outside the cases because each make captures it by reference and replaces it with the
  // way to show its own button again.
  std::function<void()> showAgain;
  const std::vector<Case> cases{
      {"next",
       [&]() -> std::function<void()> {
         GameWonWindow& won = WonWindow();
         won.Appear();
         showAgain = [&won] {
           // Three seconds take the won window past its button, which starts at about 2.5 s, so
           // the window is fully shown before it is dismissed and shown anew.
           Seconds(3);
           won.Disappear(std::nullopt, std::nullopt, true);
           Seconds(0.1f);
           won.Appear();
         };
         return [&won] { won._NextButton(); };
       }},
      {"retry",
       [&]() -> std::function<void()> {
         GameFailedWindow& failed = FailedWindow("OUT OF SPACE!");
         failed.Appear();
         showAgain = [&failed] {
           Seconds(1);
           failed.Disappear(std::nullopt, std::nullopt, true);
           Seconds(0.1f);
           failed.Appear();
         };
         return [&failed] { failed._RetryButton(); };
       }},
      {"play",
       [&]() -> std::function<void()> {
         PlayButton& play = engine::GameObject::Create("Play").AddComponent<PlayButton>();
         // Plain buttons have no appearance of their own; switching the object off and on counts
         // as a new showing.
         showAgain = [&play] {
           play.GetGameObject().SetActive(false);
           play.GetGameObject().SetActive(true);
         };
         return [&play] { play.StartFirstLevel(); };
       }},
      {"restart",
       [&]() -> std::function<void()> {
         RestartButton& restart =
             engine::GameObject::Create("Restart").AddComponent<RestartButton>();
         showAgain = [&restart] {
           restart.GetGameObject().SetActive(false);
           restart.GetGameObject().SetActive(true);
         };
         return [&restart] { restart.RestartLevel(); };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The four cases share one level system, so the count and the readiness are reset before each
    // button is built.
    levels->loads = 0;
    levels->Finish();
    const std::function<void()> press = c.make();
    press();
    press();
    // Running frames between presses shows that the guard lasts beyond the frame of the first
    // press.
    Seconds(0.1f);
    press();
    EXPECT_EQ(levels->loads, 1) << "later presses while the level loads are ignored";
    // With the level ready again, only the button's own memory of having been pressed can refuse
    // the next press.
    levels->Finish();
    press();
    EXPECT_EQ(levels->loads, 1) << "the same showing takes no second press";
    showAgain();
    Seconds(0.1f);
    press();
    EXPECT_EQ(levels->loads, 2) << "shown again over a ready level, it takes a press";
  }
}

// A refused press must not use up the button. The same showing, without being switched off and on,
// takes the press once the level is ready.
TEST_F(GameWindowsTest, APressWhileTheRunsFirstLevelStillLoadsIsIgnored) {
  PlayButton& play = engine::GameObject::Create("Play").AddComponent<PlayButton>();
  levels->ready = false;
  play.StartFirstLevel();
  EXPECT_EQ(levels->loads, 0);
  levels->Finish();
  play.StartFirstLevel();
  EXPECT_EQ(levels->loads, 1);
}

}  // namespace
}  // namespace vorn
