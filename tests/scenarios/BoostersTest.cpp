// The HUD's boosters on the first test board (three cars of each of three colours), pressed as
// a player presses them: the first use of each is free and shows its picture tutorial, later
// ones cost gold, and a button greys while its booster cannot be used or paid for.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "game/boosters/BoosterButton.h"
#include "game/boosters/BoosterSystem.h"
#include "game/core/VornConstants.h"
#include "game/economy/CurrencySystem.h"
#include "game/gameplay/BoardRules.h"
#include "game/gameplay/MatchObject.h"
#include "game/gameplay/TutorialShower.h"
#include "game/tutorial/InfoTutorial.h"
#include "scenarios/GameRunTest.h"

namespace vorn {
namespace {

class BoostersTest : public GameRunTest {
 protected:
  static BoosterButton& Button(Booster booster) {
    for (BoosterButton* button : engine::SceneManager::FindObjectsOfType<BoosterButton>())
      if (button->Which() == booster) return *button;
    ADD_FAILURE() << "no button for " << BoosterSystem::NameOf(booster);
    std::abort();
  }
  static void Press(Booster booster) { Tap(ScreenOfUi(Button(booster).GetGameObject())); }
  static bool Greyed(Booster booster) {
    return Button(booster).face->GetColor() == Button(booster).greyColor;
  }
  static CurrencyData& Gold() {
    return *Vorn::GetSystem<CurrencySystem>()->GetCurrency(VornConstants::GOLD_CURRENCY);
  }
  static BoardRules& Rules() {
    return *engine::SceneManager::FindObjectOfType<Board>()->GetComponent<BoardRules>();
  }
  // Until the car that left is parked in the bar and nothing moves.
  static void Settle() {
    ASSERT_TRUE(RunUntil([] { return Rules().CanUndo(); }, 600));
    Seconds(0.2f);
  }
  static const InfoTutorial* Picture() {
    return engine::SceneManager::FindObjectOfType<InfoTutorial>();
  }
};

TEST_F(BoostersTest, FirstUseIsFreeWithItsPictureThenGoldBuysItAndTheButtonGreysWithout) {
  BoosterSystem& boosters = *Vorn::GetSystem<BoosterSystem>();
  DriveOut("r1");
  Settle();
  EXPECT_FALSE(Greyed(Booster::Undo));
  EXPECT_EQ(Button(Booster::Undo).priceText->GetText(), "FREE");

  // The first undo: free, the car is back in its place, and the picture tells what it did.
  Press(Booster::Undo);
  EXPECT_EQ(boosters.UsesOf(Booster::Undo), 1);
  EXPECT_EQ(Rules().State(), Rules().Rules().Initial());
  ASSERT_TRUE(RunUntil([] { return Picture() != nullptr && Picture()->IsVisible(); }, 60));
  EXPECT_EQ(Picture()->text->GetText(), "THE LAST CAR COMES BACK");
  EXPECT_EQ(Gold().Currency(), 0);
  Tap({10, 10});  // the picture stays until a touch

  // Nothing left to take back: the button greys. Then no gold for the second undo.
  Frame();
  EXPECT_TRUE(Greyed(Booster::Undo));
  DriveOut("r1");
  Settle();
  EXPECT_EQ(Button(Booster::Undo).priceText->GetText(), std::to_string(BoosterSystem::UNDO_PRICE));
  EXPECT_TRUE(Greyed(Booster::Undo)) << "0 gold";
  Press(Booster::Undo);
  EXPECT_EQ(boosters.UsesOf(Booster::Undo), 1) << "refused";

  // With the gold it is bought.
  Gold().AddCurrency(BoosterSystem::UNDO_PRICE + 5);
  Frame();
  EXPECT_FALSE(Greyed(Booster::Undo));
  Press(Booster::Undo);
  EXPECT_EQ(boosters.UsesOf(Booster::Undo), 2);
  EXPECT_EQ(Gold().Currency(), 5);
  EXPECT_EQ(Rules().BoostersUsed(), 2) << "both count against the rating";

  // The hint points the hand along the solver's next drag.
  Press(Booster::Hint);
  EXPECT_EQ(boosters.UsesOf(Booster::Hint), 1);
  const TutorialShower* shown = engine::SceneManager::FindObjectOfType<TutorialShower>();
  ASSERT_NE(shown, nullptr);
  const rules::Hint hint = rules::HintFrom(Rules().Rules(), Rules().State());
  ASSERT_TRUE(hint.move);
  EXPECT_EQ(shown->GetGameObject().Name(),
            Rules().Geometry().Cars()[static_cast<std::size_t>(hint.move->car)].id);

  // The counts are saved.
  SaveSystem& save = *Vorn::GetSystem<SaveSystem>();
  save.SaveAll();
  EXPECT_EQ(save.Get<int>("Vorn.Boosters.Undo", -1), 2);
  EXPECT_EQ(save.Get<int>("Vorn.Boosters.Hint", -1), 1);
}

}  // namespace
}  // namespace vorn
