#pragma once

namespace engine {
class GameObject;
}

namespace vorn {

struct LevelLayout;

// What the board stands on, drawn only: the base, the road tiles with their lane marks and
// the exit row's arrows, the paved lot with its bays, and the closed road cells.
class BoardSurface {
 public:
  static void Build(engine::GameObject& board, const LevelLayout& layout);
};

}  // namespace vorn
