#pragma once

#include "game/core/BaseSystem.h"
#include "game/economy/SavedScores.h"

namespace vorn {

// A running score for the run (current and previous value) and a saved final and best score,
// announced with the score events.
class ScoreSystem final : public BaseSystem<ScoreSystem> {
 public:
  static constexpr const char* SCORES_KEY = "Vorn.Score.Scores";

  [[nodiscard]] double CurrentScore() const noexcept { return currentScore; }
  // Anything below 0 is stored as 0.
  void SetCurrentScore(double value) noexcept { currentScore = value < 0 ? 0 : value; }
  [[nodiscard]] double PreviousScore() const noexcept { return previousScore; }
  void SetPreviousScore(double value) noexcept { previousScore = value; }
  // The saved final score is above the saved best one (never right after Add, which raises the
  // best score first).
  [[nodiscard]] bool HasNewBestScore() const noexcept {
    return savedScores.FinalScore > savedScores.BestScore;
  }
  [[nodiscard]] const SavedScores& GetSavedScores() const noexcept { return savedScores; }

  void Add(int amount);
  // Clears the run's scores and the saved ones.
  void Reset();

  void VisitSaved(SaveVisitor& visitor) override;

 protected:
  void SetDefaults() override;

 private:
  double currentScore = 0;
  double previousScore = 0;
  SavedScores savedScores;
};

}  // namespace vorn
