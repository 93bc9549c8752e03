#pragma once
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

namespace vorn {

// Keeps the main camera pointed down at the board on its object so that the whole grid and the
// slot bar in front of it fill the screen, whatever the level's size, leaving the top of the
// screen to the HUD. Frames once when placed and again whenever the screen changes size (a
// window resized, a phone turned) or the bar gains a slot, before that frame is drawn; each framing
// is announced (MainCameraFramedEvent), so that what points at the board follows.
class BoardFraming final : public engine::Component {
 public:
  // Frames the board now, for the current screen size.
  void Frame();

  // The screen size the board was last framed for.
  [[nodiscard]] glm::ivec2 FramedFor() const noexcept { return framedFor_; }

 protected:
  void OnLateUpdate() override;

 private:
  glm::ivec2 framedFor_{0, 0};
  int framedSlots_ = 0;
};

}  // namespace vorn
