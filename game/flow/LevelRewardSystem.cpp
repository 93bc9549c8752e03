/*
 * Turns a won level into stars and gold and keeps the best stars of each level position as one
 * digit in a saved string. Loading a level records which position is being played, and the win
 * handler relies on that record when it rates the board, stores the stars, pays the gold and
 * announces the reward. Both handlers hear events only between Initialize and DeInitialize.
 */
#include "game/flow/LevelRewardSystem.h"

#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/core/EventManager.h"
#include "game/core/ISaveService.h"
#include "game/core/SaveVisitor.h"
#include "game/core/VornConstants.h"
#include "game/core/events/GameStateEvents.h"
#include "game/core/events/LevelEvents.h"
#include "game/core/events/RewardEvents.h"
#include "game/economy/CurrencySystem.h"
#include "game/flow/LevelSystem.h"
#include "game/gameplay/Board.h"
#include "game/gameplay/BoardRules.h"

namespace vorn {

int LevelRewardSystem::BestRating(int at) const noexcept {
  if (at < 0 || static_cast<std::size_t>(at) >= ratings.size()) return 0;
  const char digit = ratings[static_cast<std::size_t>(at)];
  // A character outside '1' to the top star digit counts as unrated, so odd saved text reads as 0.
  // With "01", position 0 gives 0 and position 1 gives 1.
  return digit >= '1' && digit <= '0' + rules::WinReward::MAX_STARS ? digit - '0' : 0;
}

void LevelRewardSystem::Initialize() {
  EventManager::Register<&LevelRewardSystem::OnLevelLoaded>(*this);
  EventManager::Register<&LevelRewardSystem::OnGameWon>(*this);
}

void LevelRewardSystem::DeInitialize() {
  EventManager::Unregister<&LevelRewardSystem::OnLevelLoaded>(*this);
  EventManager::Unregister<&LevelRewardSystem::OnGameWon>(*this);
}

void LevelRewardSystem::VisitSaved(SaveVisitor& visitor) { visitor.Field(RATINGS_KEY, ratings); }

void LevelRewardSystem::OnLevelLoaded(const LevelLoadedEvent& /*event*/) {
  lastReward.reset();
  if (const LevelSystem* levels = Vorn::GetSystem<LevelSystem>()) {
    position = levels->CurrentLevelNumber();
    // `position` selects the digit in `ratings`, while `levelNumber` goes out with the reward
    // event.
    levelNumber = levels->HighestLevelNumber();
  }
}

void LevelRewardSystem::OnGameWon(const GameWonEvent& /*event*/) {
  Board* board = engine::SceneManager::FindObjectOfType<Board>();
  const BoardRules* played = board != nullptr ? board->GetComponent<BoardRules>() : nullptr;
  // A win without a board that carries BoardRules pays nothing, sends no reward event and leaves
  // `lastReward` as it was.
  if (played == nullptr) return;
  const rules::WinReward reward =
      rules::WinReward::Rate(played->DragsPlayed(), played->Par(), played->BoostersUsed());
  lastReward = reward;
  KeepBest(position, reward.stars);
  if (CurrencySystem* currencies = Vorn::GetSystem<CurrencySystem>())
    if (CurrencyData* gold = currencies->GetCurrency(VornConstants::GOLD_CURRENCY)) {
      const engine::GameObject* bar = board->SlotBar();
      const engine::Vec3 from =
          bar != nullptr ? bar->GetTransform().Position() : board->GetTransform().Position();
      // Gold is paid on every rated win, even when the stars do not beat the stored best.
      gold->AddCurrency(reward.gold, from);
    }
  Save();
  EventManager::Send(LevelRewardEvent::Create(reward, levelNumber));
  // Comes last, after the stars and the gold have been settled.
  if (ISaveService* save = Vorn::Service<ISaveService>()) save->SaveAllAndWrite();
}

void LevelRewardSystem::KeepBest(int at, int stars) {
  // BestRating is at least 0, so a result of 0 stars never writes or lengthens the string.
  if (at < 0 || stars <= BestRating(at)) return;
  // Positions skipped over are filled with '0': with "2", one star at position 3 first gives
  // "2000", then "2001".
  if (ratings.size() <= static_cast<std::size_t>(at))
    ratings.resize(static_cast<std::size_t>(at) + 1, '0');
  ratings[static_cast<std::size_t>(at)] = static_cast<char>('0' + stars);
}

}  // namespace vorn
