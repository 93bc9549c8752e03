#pragma once

#include "game/rules/Tuning.h"

namespace vorn {

// Fixed rules of the game.
struct VornConstants {
  static constexpr int MERGE_COUNT = rules::Tuning::MERGE_COUNT;
  static constexpr int MAX_TURN_COUNT = rules::Tuning::MAX_TURN_COUNT;
  static constexpr float COMBO_WINDOW = 5.0f;  // seconds without a merge before the combo resets
  static constexpr int LOOP_LEVEL_INDEX = 7;   // level position played after the last level
  static constexpr const char* GOLD_CURRENCY = "GOLD";  // key of the game's one currency
};

}  // namespace vorn
