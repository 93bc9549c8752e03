/*
 * Follows an amount of gold from the stored value to the text on its counter. A change is written
 * to the save at once, while the counter catches up over about a second, or later still when coins
 * fly to it first. The tests therefore compare the saved amount, the amount the counter is heading
 * for and the text it shows, advancing the frame loop in between. Number formatting is checked
 * separately, without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/VornConstants.h"
#include "game/core/events/CurrencyEvents.h"
#include "game/economy/CurrencyPanelHandler.h"
#include "game/economy/CurrencySystem.h"
#include "game/economy/DoubleExtentions.h"
#include "game/economy/ExtentionHelpers.h"
#include "support/GameTest.h"
#include "tests/game/core/FakeSaveSystem.h"

namespace {

using vorn::CurrencyData;
using vorn::CurrencyPanelHandler;

constexpr float FRAME = 0.1f;

TEST(AbbrivateNum, AmountsReadAsTheCounterShowsThem) {
  // The suffix is chosen before rounding: 999999 is 999.999k and shows as "1000k", not "1.00m".
  // Below 1000 there is no suffix, so 999.6 rounds to "1,000". Values that are not finite read as
  // "0".
  const std::vector<std::pair<double, std::string>> cases{
      {0, "0"},          {999, "999"},     {999.4, "999"},      {999.6, "1,000"},
      {1000, "1.00k"},   {1500, "1.50k"},  {12345, "12.3k"},    {100000, "100k"},
      {999999, "1000k"}, {1e6, "1.00m"},   {12345678, "12.3m"}, {1e9, "1.00b"},
      {1e15, "1.00q"},   {1e18, "1.00aa"}, {1e21, "1.00ab"},    {-1234.4, "-1,234"},
      {NAN, "0"},        {INFINITY, "0"},
  };
  for (const auto& [number, text] : cases)
    EXPECT_EQ(vorn::DoubleExtentions::AbbrivateNum(number), text) << number;
  const auto& suffixes = vorn::ExtentionHelpers::CURRENCY_ABBREVATIONS();
  // Five single suffixes are followed by the 26 * 26 = 676 letter pairs. 1e18 is the sixth power
  // of 1000, so it takes index 5, "aa", and 1e21 takes "ab".
  ASSERT_EQ(suffixes.size(), 681u);
  EXPECT_EQ(suffixes[5], "aa");
  EXPECT_EQ(suffixes.back(), "zz");
}

// Gold in the save, its counter on a HUD canvas.
class CurrencyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    coretest::FakeSaveSystem::data.clear();
    vorn::Vorn::InstallService<vorn::ISaveService, coretest::FakeSaveSystem>();
    gold = std::make_shared<CurrencyData>();
    gold->key = vorn::VornConstants::GOLD_CURRENCY;
    gold->icon = "coin";
    engine::GameObject& object = engine::GameObject::Create("CurrencySystem");
    // Kept inactive while the component is added, so that the system doesn't start before its
    // currency list is set; activating the object starts it.
    object.SetActive(false);
    system = &object.AddComponent<vorn::CurrencySystem>();
    system->currencyScriptables = {gold};
    object.SetActive(true);
  }

  // The image and text are built first because the handler takes references to them. The panel is
  // active from the start, so it shows the stored amount as soon as it is added.
  CurrencyPanelHandler& MakePanel() {
    engine::RectTransform& canvas = engine::RectTransform::Create("Hud");
    canvas.GetGameObject().AddComponent<engine::Canvas>();
    engine::RectTransform& panel = engine::RectTransform::Create("Gold", &canvas.GetTransform());
    icon = &engine::RectTransform::Create("Icon", &panel.GetTransform())
                .GetGameObject()
                .AddComponent<engine::Image>();
    text = &engine::RectTransform::Create("Amount", &panel.GetTransform())
                .GetGameObject()
                .AddComponent<engine::Text>();
    return panel.GetGameObject().AddComponent<CurrencyPanelHandler>(gold, *text, *icon);
  }

  [[nodiscard]] double Saved() const {
    // A missing key would be inserted as a bool, and std::get<double> would then throw, so an
    // amount that was never saved fails the test.
    return std::get<double>(coretest::FakeSaveSystem::data["Vorn.Currency.GOLD"]);
  }
  static void Seconds(float seconds) {
    // Rounds rather than truncates, since a quotient just below a whole number would lose a frame.
    engine::FrameLoop::RunFrames(static_cast<int>(std::lround(seconds / FRAME)), FRAME);
  }

  std::shared_ptr<CurrencyData> gold;
  vorn::CurrencySystem* system = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* text = nullptr;
};

TEST_F(CurrencyTest, TheStoredAmountChangesAtOnceAndNeverGoesBelowZero) {
  EXPECT_EQ(system->GetCurrency("GOLD"), gold.get());
  // Keys are matched with regard to case.
  EXPECT_EQ(system->GetCurrency("gold"), nullptr);
  gold->AddCurrency(150);
  EXPECT_EQ(Saved(), 150);
  // The return value is the amount after clamping, not the one asked for.
  EXPECT_EQ(gold->SetCurrency(-20), 0);
  EXPECT_EQ(Saved(), 0);
}

TEST_F(CurrencyTest, CounterTextFollowsTheCurrencyFormat) {
  CurrencyPanelHandler& panel = MakePanel();
  struct Case {
    bool abbreviate, group;
    const char* format;
    double value;
    const char* text;
  };
  // Abbreviation wins when both flags are set. The format's "{0}" is replaced by the number, and a
  // format of blanks counts as none.
  const std::vector<Case> cases{
      {true, true, "", 12345, "12.3k"},       {false, true, "", 12345, "12,345"},
      {false, false, "", 12345, "12345"},     {false, false, "", 0, "0"},
      {true, true, "x{0}!", 1500, "x1.50k!"}, {true, true, "   ", 5, "5"},
  };
  for (const Case& c : cases) {
    // Set on the shared currency after the panel was made: the panel reads the format on each
    // call.
    gold->willAbbrivate = c.abbreviate;
    gold->willFormat = c.group;
    gold->specialFormat = c.format;
    EXPECT_EQ(panel.Text(c.value), c.text) << c.value << " " << c.format;
  }
}

TEST_F(CurrencyTest, ASecondChangeWhileCountingStartsFromWhereTheFirstWasHeaded) {
  // Set before the panel exists, so the counter opens at 100 without counting up.
  gold->SetCurrency(100);
  CurrencyPanelHandler& panel = MakePanel();
  EXPECT_EQ(text->GetText(), "100");
  EXPECT_EQ(icon->Sprite(), "coin");
  gold->AddCurrency(100);
  Seconds(0.5f);
  EXPECT_EQ(text->GetText(), "150");
  gold->AddCurrency(-50);  // interrupts: 100 + 100 settled, now down to 150
  // ShownCurrency() is the settled amount, here 200, while the text had got no further than 150.
  EXPECT_EQ(panel.ShownCurrency(), 200);
  Seconds(0.5f);
  const int midway = std::stoi(text->GetText());
  EXPECT_LT(midway, 200);
  EXPECT_GT(midway, 150);
  // Together with the half second above this makes 1.1 seconds, enough for the count to finish.
  Seconds(0.6f);
  EXPECT_EQ(text->GetText(), "150");
  EXPECT_FALSE(panel.IsCounting());
  EXPECT_EQ(panel.ShownCurrency(), 150);
  EXPECT_EQ(Saved(), 150);
}

TEST_F(CurrencyTest, AnInactiveCounterShowsAChangeAtOnceAndADisabledOneRereadsTheStore) {
  CurrencyPanelHandler& panel = MakePanel();
  // Starts a count that deactivation interrupts before a frame has passed.
  gold->AddCurrency(40);
  panel.GetGameObject().SetActive(false);  // mid-count: the change still counts
  EXPECT_EQ(panel.ShownCurrency(), 40);
  gold->AddCurrency(10);  // not listening while disabled
  EXPECT_EQ(panel.ShownCurrency(), 40);
  panel.GetGameObject().SetActive(true);
  // Enabling rereads the store, 40 + 10, and so picks up the change it missed.
  EXPECT_EQ(text->GetText(), "50");
  // An instant change (the flag set) on an active counter shows at once too.
  gold->AddCurrency(5, true);
  EXPECT_EQ(text->GetText(), "55");
}

TEST_F(CurrencyTest, SpendAndAffordabilityEventsAreAnsweredByTheActiveCounter) {
  gold->SetCurrency(30);
  int enough = 0, notEnough = 0;
  const auto ask = [&](float price) {
    vorn::EventManager::Send(vorn::IsCurrencyEnoughEvent::Create(
        price, [&] { ++enough; }, [&] { ++notEnough; }));
  };
  ask(10);  // no counter: nobody answers
  EXPECT_EQ(enough + notEnough, 0);
  MakePanel();
  // A price equal to the balance of 30 is affordable; 31 is not.
  ask(30);
  ask(31);
  EXPECT_EQ(enough, 1);
  EXPECT_EQ(notEnough, 1);
  // Spending more than the 30 in store leaves zero rather than a negative amount.
  vorn::EventManager::Send(vorn::CurrencySpentEvent::Create(50));
  EXPECT_EQ(Saved(), 0);
  Seconds(1.2f);
  EXPECT_EQ(text->GetText(), "0");
}

TEST_F(CurrencyTest, CoinsFlyToTheCounterBeforeItCounts) {
  CurrencyPanelHandler& panel = MakePanel();
  int landed = 0;
  gold->AddCurrency(20, engine::Vec3(0, 0, 0), [&] { ++landed; });
  EXPECT_EQ(Saved(), 20);
  // The counter's own icon has the same sprite, so it is left out by its object name.
  const auto coins = [] {
    int count = 0;
    for (engine::Image* image : engine::SceneManager::FindObjectsOfType<engine::Image>())
      count += image->Sprite() == "coin" && image->GetGameObject().Name() != "Icon" ? 1 : 0;
    return count;
  };
  Seconds(0.2f);
  EXPECT_EQ(coins(), 10);
  // The 20 is already saved, but the counter doesn't start until the coins have landed.
  EXPECT_EQ(text->GetText(), "0");
  Seconds(0.6f);
  EXPECT_EQ(landed, 1);
  EXPECT_EQ(coins(), 0);
  EXPECT_TRUE(panel.IsCounting());
  // Lets the count that began at the landing run to its end.
  Seconds(1.1f);
  EXPECT_EQ(text->GetText(), "20");
}

}  // namespace
