/*
 * Groups four score values into one read-only snapshot that the score events hold by value.
 */
#pragma once

namespace vorn {

// The four score values carried by the score events.
class Scores {
 public:
  // All four are doubles, so swapped arguments still compile: Scores(120, 100, 0, 150) reads back
  // 120 as current and 150 as best.
  Scores(double current, double previous, double atEnd, double best) noexcept
      : currentScore(current), previousScore(previous), finalScore(atEnd), bestScore(best) {}

  [[nodiscard]] double CurrentScore() const noexcept { return currentScore; }
  [[nodiscard]] double PreviousScore() const noexcept { return previousScore; }
  [[nodiscard]] double FinalScore() const noexcept { return finalScore; }
  [[nodiscard]] double BestScore() const noexcept { return bestScore; }

 private:
  double currentScore;
  double previousScore;
  double finalScore;
  double bestScore;
};

}  // namespace vorn
