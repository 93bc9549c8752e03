/*
 * Runs a booster purchase from check to payment: Use finds the rules of the board in play, asks
 * IsAvailable and IsAffordable, lets Perform act on the board, then takes the gold, counts the use
 * and saves. The use counts are the only state kept here, and they also set the price, since a
 * count of zero makes the next use free.
 */
#include "game/boosters/BoosterSystem.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SaveVisitor.h"
#include "game/core/VornConstants.h"
#include "game/economy/CurrencySystem.h"
#include "game/flow/GameStateSystem.h"
#include "game/gameplay/Board.h"
#include "game/gameplay/BoardRules.h"
#include "game/gameplay/TutorialShower.h"
#include "game/gameplay/Vehicle.h"

namespace vorn {
namespace {

// The enumerator value is the index into uses, so the values must stay contiguous from zero and
// within the size of BOOSTERS.
std::size_t IndexOf(Booster booster) { return static_cast<std::size_t>(booster); }

CurrencyData* Gold() {
  CurrencySystem* currencies = Vorn::GetSystem<CurrencySystem>();
  return currencies != nullptr ? currencies->GetCurrency(VornConstants::GOLD_CURRENCY) : nullptr;
}

}  // namespace

// These strings become part of the save keys in VisitSaved, so changing one makes counts stored
// under the old key unreachable.
std::string_view BoosterSystem::NameOf(Booster booster) noexcept {
  switch (booster) {
    case Booster::Undo:
      return "Undo";
    case Booster::ExtraSlot:
      return "ExtraSlot";
    case Booster::Hint:
      return "Hint";
  }
  return "";
}

int BoosterSystem::UsesOf(Booster booster) const noexcept { return uses[IndexOf(booster)]; }

int BoosterSystem::PriceOf(Booster booster) const noexcept {
  if (UsesOf(booster) == 0) return 0;
  switch (booster) {
    case Booster::Undo:
      return UNDO_PRICE;
    case Booster::ExtraSlot:
      return EXTRA_SLOT_PRICE;
    case Booster::Hint:
      return HINT_PRICE;
  }
  return 0;
}

// Null means no level is ready or playing, or no board with rules exists; callers treat that as a
// refusal.
BoardRules* BoosterSystem::RulesInPlay() {
  GameStateSystem* states = Vorn::GetSystem<GameStateSystem>();
  if (states == nullptr || !(states->IsGameReady() || states->IsGamePlaying())) return nullptr;
  Board* board = engine::SceneManager::FindObjectOfType<Board>();
  return board != nullptr ? board->GetComponent<BoardRules>() : nullptr;
}

bool BoosterSystem::IsAvailable(Booster booster) {
  const BoardRules* rules = RulesInPlay();
  if (rules == nullptr) return false;
  switch (booster) {
    case Booster::Undo:
      return rules->CanUndo();
    case Booster::ExtraSlot:
      return rules->CanAddSlot();
    case Booster::Hint:
      return !rules->State().failed && !rules->State().Won(rules->Geometry());
  }
  return false;
}

bool BoosterSystem::IsAffordable(Booster booster) const {
  const int price = PriceOf(booster);
  // A free use passes before gold is looked up, so it works even without a currency system.
  if (price == 0) return true;
  const CurrencyData* gold = Gold();
  return gold != nullptr && gold->Currency() >= price;
}

bool BoosterSystem::Use(Booster booster) {
  BoardRules* rules = RulesInPlay();
  if (rules == nullptr || !IsAvailable(booster) || !IsAffordable(booster)) return false;
  // Read before the count goes up: on a first undo this is 0, whereas after the increment PriceOf
  // would return 30.
  const int price = PriceOf(booster);
  // Acting before charging means a refused undo or slot costs nothing and is not counted.
  if (!Perform(booster, *rules)) return false;
  if (price > 0)
    if (CurrencyData* gold = Gold()) gold->AddCurrency(-price);
  if (uses[IndexOf(booster)]++ == 0 && showFirstUseTutorial) showFirstUseTutorial(booster);
  Save();
  return true;
}

bool BoosterSystem::Perform(Booster booster, BoardRules& rules) {
  switch (booster) {
    case Booster::Undo:
      return rules.Undo().has_value();
    case Booster::ExtraSlot:
      return rules.AddSlot();
    case Booster::Hint: {
      const rules::Hint hint = rules.AskHint();
      // Finding no winning move is still an answer, so it returns true and Use charges and counts
      // it.
      if (!hint.move) {
        if (showMessage) showMessage(BoardRules::NO_WINNING_MOVE);
        return true;
      }
      // The solver names a car by its index in the geometry, while the board looks vehicles up by
      // id.
      const std::string& id = rules.Geometry().Cars()[static_cast<std::size_t>(hint.move->car)].id;
      const Board* board = rules.GetComponent<Board>();
      Vehicle* car = board != nullptr ? board->FindCar(id) : nullptr;
      if (car != nullptr) car->GetGameObject().AddComponent<TutorialShower>(hint.move->forwards);
      return true;
    }
  }
  return false;
}

void BoosterSystem::VisitSaved(SaveVisitor& visitor) {
  for (const Booster booster : BOOSTERS)
    visitor.Field("Vorn.Boosters." + std::string(NameOf(booster)), uses[IndexOf(booster)]);
}

}  // namespace vorn
