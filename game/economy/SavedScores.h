#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "game/core/SaveRecord.h"

namespace vorn {

// The persisted final and best score.
struct SavedScores final : SaveRecordOf<SavedScores> {
  static constexpr std::string_view KIND = "SavedScores";

  double FinalScore = 0;
  double BestScore = 0;

  // The final score becomes `currentScore`; the best score rises to it.
  void Add(double currentScore) {
    FinalScore = currentScore;
    if (BestScore < currentScore) BestScore = currentScore;
  }
  void Reset() {
    FinalScore = 0;
    BestScore = 0;
  }
};

inline void to_json(nlohmann::json& json, const SavedScores& scores) {
  json = {{"FinalScore", scores.FinalScore}, {"BestScore", scores.BestScore}};
}

inline void from_json(const nlohmann::json& json, SavedScores& scores) {
  json.at("FinalScore").get_to(scores.FinalScore);
  json.at("BestScore").get_to(scores.BestScore);
}

}  // namespace vorn
