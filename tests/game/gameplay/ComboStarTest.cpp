/*
 * Plays merges against the combo multiplier and the star count and checks what the HUD panels
 * show. A merge raises the combo, starts its five-second window afresh and sends off stars that
 * count only when they land, so the tests advance time with Run and look at chosen moments.
 * MakeHud builds both panels, which then follow the systems through events. Saved values a test
 * relies on must be in the fake save data before MakeHud, because the star panel shows the loaded
 * count at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/events/ComboEvents.h"
#include "game/core/events/LevelEvents.h"
#include "game/gameplay/ComboPanel.h"
#include "game/gameplay/ComboSystem.h"
#include "game/gameplay/StarPanel.h"
#include "game/gameplay/StarSystem.h"
#include "tests/game/core/FakeSaveSystem.h"
#include "tests/game/gameplay/SlotBarFixture.h"

namespace {

// A HUD canvas with the combo panel and the star panel on it.
class ComboStarTest : public SlotBarFixture {
 protected:
  void SetUp() override {
    SlotBarFixture::SetUp();
    // The fake keeps its data and calls in static members, so what an earlier test saved would
    // otherwise be loaded here.
    coretest::FakeSaveSystem::data.clear();
    coretest::FakeSaveSystem::calls.clear();
    vorn::Vorn::InstallService<vorn::ISaveService, coretest::FakeSaveSystem>();
    vorn::EventManager::Register<&ComboStarTest::OnCombo>(*this);
  }

  void MakeHud() {
    engine::RectTransform& canvas = engine::RectTransform::Create("Hud");
    canvas.GetGameObject().AddComponent<engine::Canvas>();
    engine::Transform& hud = canvas.GetTransform();

    engine::RectTransform& combo = engine::RectTransform::Create("Combo", &hud);
    multiplierText = &engine::RectTransform::Create("Multiplier", &combo.GetTransform())
                          .GetGameObject()
                          .AddComponent<engine::Text>();
    // A marker text: it shows whether the panel writes anything before the first combo event.
    multiplierText->SetText("authored");
    fill = &engine::RectTransform::Create("Fill", &combo.GetTransform())
                .GetGameObject()
                .AddComponent<engine::Image>();
    // Deliberately not full, so a fill of 1 seen later must have been set by the panel.
    fill->SetFillAmount(0.3f);
    combo.GetGameObject().AddComponent<vorn::ComboPanel>(multiplierText, fill);

    engine::RectTransform& stars = engine::RectTransform::Create("Stars", &hud);
    starIcon = &engine::RectTransform::Create("StarIcon", &stars.GetTransform());
    starIcon->GetTransform().SetPosition({500, 500, 0});
    engine::Image& icon = starIcon->GetGameObject().AddComponent<engine::Image>();
    starCountText = &engine::RectTransform::Create("Count", &stars.GetTransform())
                         .GetGameObject()
                         .AddComponent<engine::Text>();
    stars.GetGameObject().AddComponent<vorn::StarPanel>(icon, *starCountText, "star");
  }

  void OnCombo(const vorn::ComboMultiplierChangeEvent& event) {
    combos.push_back(event.ComboMultiplier());
  }

  static vorn::ComboSystem& Combo() { return *vorn::Vorn::GetSystem<vorn::ComboSystem>(); }
  static vorn::StarSystem& Stars() { return *vorn::Vorn::GetSystem<vorn::StarSystem>(); }

  engine::Text* multiplierText = nullptr;
  engine::Image* fill = nullptr;
  engine::RectTransform* starIcon = nullptr;
  engine::Text* starCountText = nullptr;
  // Multipliers in the order they were sent; a test clears the list to look only at what follows.
  std::vector<int> combos;
};

}  // namespace

TEST_F(ComboStarTest, MergesWithCombosOneTwoThreeFlyOneTwoThreeStars) {
  std::vector<vorn::Vehicle*> cars;
  int row = 0;
  for (const vorn::MatchObjectType type :
       {vorn::MatchObjectType::Red, vorn::MatchObjectType::Blue, vorn::MatchObjectType::Green}) {
    // Each colour gets a row of its own with cars at -3, -2 and -1, so no two of the nine cars
    // share a place.
    for (int i = 0; i < 3; ++i)
      cars.push_back(&Car(type, 2.0f + static_cast<float>(row), static_cast<float>(i - 3)));
    ++row;
  }
  Bar();
  MakeHud();
  EXPECT_EQ(starCountText->GetText(), "0");

  Rest(cars);
  Run(1.5f);
  ASSERT_EQ(merges.size(), 3u);
  EXPECT_EQ(merges[0].combo, 1);
  EXPECT_EQ(merges[1].combo, 2);
  EXPECT_EQ(merges[2].combo, 3);
  EXPECT_LT(merges[2].time - merges[0].time, 5) << "every merge inside the previous window";
  // The third merge counted with combo 3 and then raised the multiplier, so the text already shows
  // the value for a next merge.
  EXPECT_EQ(multiplierText->GetText(), "x4");
  // Each merge gives as many stars as its combo: 1 + 2 + 3 = 6.
  EXPECT_EQ(Stars().StarCount(), 6);
  EXPECT_EQ(starCountText->GetText(), "6");
  EXPECT_TRUE(Ends().size() == 1 && Ends()[0].data.Type == vorn::GameEndType::Won);
}

TEST_F(ComboStarTest, TheComboWindowRunsFiveSecondsAndRestartsWithEveryMerge) {
  MakeHud();
  EXPECT_EQ(fill->FillAmount(), 1) << "full while no window runs";
  EXPECT_EQ(multiplierText->GetText(), "authored") << "kept until the first event";

  Combo().IncreseCombo();
  EXPECT_EQ(multiplierText->GetText(), "x2");
  // One short step is enough to see the drop from 1: 0.01 s of a 5 s window is a fill of about
  // 0.002.
  Run(0.01f);
  EXPECT_LT(fill->FillAmount(), 0.01f) << "empties as the window starts";
  Run(2.49f);
  // 0.01 + 2.49 = 2.5 s, half of the window, so the fill climbs from 0 towards 1 as time passes.
  EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.01f);

  // A merge 3 s in: one higher, and a full 5 s from now.
  Run(0.5f);
  Combo().IncreseCombo();
  EXPECT_EQ(multiplierText->GetText(), "x3");
  // The first window had 2 s left at the second merge, so a combo still at 3 after 4.9 s proves
  // that the window was restarted.
  Run(4.9f);
  EXPECT_EQ(Combo().CurrentCombo(), 3);
  // 4.9 + 0.15 = 5.05 s, just past the end of the restarted window.
  Run(0.15f);
  EXPECT_EQ(Combo().CurrentCombo(), 1);
  EXPECT_EQ(multiplierText->GetText(), "x1");
  EXPECT_EQ(fill->FillAmount(), 1);

  // A level load during a window stops it.
  Combo().IncreseCombo();
  Run(1);
  // Drops the earlier multipliers, so the single 1 below can only come from the level load.
  combos.clear();
  vorn::EventManager::Send(vorn::LevelLoadedEvent::Create(nullptr));
  EXPECT_EQ(combos, std::vector<int>{1});
  EXPECT_EQ(multiplierText->GetText(), "x1");
  EXPECT_EQ(fill->FillAmount(), 1);
  // The stopped window had 4 s left; running 5 s goes past the moment at which it would have sent
  // a second reset.
  Run(5);
  EXPECT_EQ(combos, std::vector<int>{1}) << "no stale window resets it again";
}

TEST_F(ComboStarTest, StarsOfAMergeLandOneAfterAnotherAndEachCounts) {
  MakeHud();
  vorn::EventManager::Send(
      vorn::MatchCompleteEvent::Create(3, engine::Vec3(10, 10, 0), vorn::MatchObjectType::Red));
  // Flights start 0.1 s and 0.05 s apart and take 0.7 s each.
  struct Step {
    // Seconds since the merge event, not since the previous step.
    float at;
    int count;
  };
  // The three flights start at 0, 0.1 and 0.15 s and so land at 0.7, 0.8 and 0.85 s; the steps
  // look 0.01 s to either side of each landing.
  const Step steps[] = {{0.69f, 0}, {0.71f, 1}, {0.79f, 1}, {0.81f, 2}, {0.84f, 2}, {0.86f, 3}};
  float now = 0;
  for (const Step& step : steps) {
    // Run takes a duration, so the time already played is subtracted: the second step runs only
    // 0.02 s.
    Run(step.at - now);
    now = step.at;
    EXPECT_EQ(Stars().StarCount(), step.count) << "at " << step.at;
  }
  EXPECT_EQ(starCountText->GetText(), "3");

  // A star from a UI rect counts the same way.
  engine::RectTransform& from = engine::RectTransform::Create("Timer", &starIcon->GetTransform());
  vorn::EventManager::Send(vorn::GiveExtraTimeStarsEvent::Create(from));
  // Just over one flight of 0.7 s, so the single star has landed and 3 becomes 4.
  Run(0.72f);
  EXPECT_EQ(Stars().StarCount(), 4);
}

TEST_F(ComboStarTest, TheStarCountIsSavedAndShownAfterARestart) {
  coretest::FakeSaveSystem::data[vorn::StarSystem::STAR_COUNT_KEY] = 42;
  MakeHud();
  EXPECT_EQ(starCountText->GetText(), "42");
  Stars().AddStar(3);
  // 42 + 3 - 50 = -5: more is spent than there is, and the count goes below zero instead of
  // stopping there.
  Stars().SpendStar(50);
  EXPECT_EQ(Stars().StarCount(), -5) << "spending has no lower bound";
  EXPECT_EQ(starCountText->GetText(), "-5");
  Stars().Save();
  // The value must be stored as an int; std::get throws if the entry holds another type.
  EXPECT_EQ(std::get<int>(coretest::FakeSaveSystem::data[vorn::StarSystem::STAR_COUNT_KEY]), -5);
}
