/*
 * Applies a score change in a fixed order: remember the old value, store the new one, update the
 * saved record, then send events with a snapshot of all four values.
 */
#include "game/economy/ScoreSystem.h"

#include "game/core/EventManager.h"
#include "game/core/SaveVisitor.h"
#include "game/core/events/ScoreEvents.h"
#include "game/save/SaveRecordCodecs.h"

namespace vorn {

void ScoreSystem::SetDefaults() {
  // Before the first save pass meets the record.
  static_cast<void>(SaveRecordCodecs::Register<SavedScores>());
  savedScores = SavedScores();
}

void ScoreSystem::Add(int amount) {
  previousScore = currentScore;
  SetCurrentScore(currentScore + amount);
  // Records the clamped score, not the raw sum: adding -5 to 3 saves a final score of 0.
  savedScores.Add(currentScore);
  const Scores scores(currentScore, previousScore, savedScores.FinalScore, savedScores.BestScore);
  EventManager::Send(ScoreAddedEvent::Create(scores));
  if (HasNewBestScore()) EventManager::Send(ScoreNewBestEvent::Create(scores));
}

void ScoreSystem::Reset() {
  currentScore = 0;
  previousScore = 0;
  savedScores.Reset();
  EventManager::Send(ScoreResetEvent::Create());
}

void ScoreSystem::VisitSaved(SaveVisitor& visitor) { visitor.Field(SCORES_KEY, savedScores); }

}  // namespace vorn
