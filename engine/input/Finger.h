#pragma once
#include "engine/scene/Math.h"
#include "engine/scene/Ray.h"

namespace engine {

class Camera;

// One finger on the screen, from its down to its up. Positions are screen pixels (origin at
// the bottom-left). The record lives while the finger is down: it is handed to the touch
// callbacks and may be kept until the finger's up callbacks have run, not after.
class Finger {
 public:
  // The platform's id of the touch (the mouse is 0).
  [[nodiscard]] int Index() const noexcept { return index_; }
  [[nodiscard]] Vec2 ScreenPosition() const noexcept { return screenPosition_; }
  [[nodiscard]] Vec2 StartScreenPosition() const noexcept { return startScreenPosition_; }
  // Where the finger was in the previous frame (the start position in its down frame).
  [[nodiscard]] Vec2 LastScreenPosition() const noexcept { return lastScreenPosition_; }
  [[nodiscard]] Vec2 ScreenDelta() const noexcept { return screenPosition_ - lastScreenPosition_; }
  // The farthest the finger has been from where it started, in pixels.
  [[nodiscard]] float MaxDistanceFromStart() const noexcept { return maxDistance_; }
  // Real (unscaled) seconds since the down; 0 in the down frame.
  [[nodiscard]] float Age() const noexcept { return age_; }
  // A UI element was under the finger when it went down.
  [[nodiscard]] bool StartedOverGui() const noexcept { return startedOverGui_; }
  // A UI element is under the finger now.
  [[nodiscard]] bool IsOverGui() const;
  // The finger left the screen this frame (true in its tap and up callbacks).
  [[nodiscard]] bool Up() const noexcept { return up_; }
  // The release was a tap (true in its tap and up callbacks).
  [[nodiscard]] bool Tapped() const noexcept { return tapped_; }

  // The world ray from the camera's near plane through the finger's screen position.
  [[nodiscard]] Ray GetRay(const Camera& camera) const;

 private:
  friend class Touch;
  int index_ = 0;
  Vec2 screenPosition_{0, 0};
  Vec2 startScreenPosition_{0, 0};
  Vec2 lastScreenPosition_{0, 0};
  float maxDistance_ = 0;
  float age_ = 0;
  bool startedOverGui_ = false;
  bool up_ = false;
  bool tapped_ = false;
};

}  // namespace engine
