#pragma once
#include <string>

namespace vorn {

enum class GameEndType { Won = 0, Failed = 1 };

// How a level ended: "Win", or the reason it failed ("OUT OF SPACE!"), which the end window
// shows and compares against.
struct GameEndData {
  std::string InfoText;
  GameEndType Type = GameEndType::Won;
};

}  // namespace vorn
