#pragma once
#include "engine/scene/Math.h"

namespace engine {

// Turns pointer presses into UI notifications through the UI hit test. The touch library calls
// it for every finger; each pointer id is tracked on its own.
//   Down: the down handlers of the hit element get OnPointerDown; the element's up and click
//         handlers are remembered for this pointer.
//   Up:   the remembered up handlers get OnPointerUp (wherever the pointer is now); then, if the
//         click handler under the pointer now is the remembered one, it gets OnPointerClick.
class UiPointer {
 public:
  static void Down(int pointerId, Vec2 position);
  static void Up(int pointerId, Vec2 position);
};

}  // namespace engine
