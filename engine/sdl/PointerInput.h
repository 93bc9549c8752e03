#pragma once

#include <cstdint>
#include <map>

#include "engine/sdl/PixelSize.h"

union SDL_Event;

namespace engine {

// Turns SDL's mouse and touch-screen events into the touch library's raw finger events. The left
// mouse button is finger 0; each touch-screen finger gets the lowest free index from 1 up, kept
// until it lifts. Positions become screen pixels (the GL drawable's) with the origin at the
// bottom-left.
class PointerInput {
 public:
  // The window's size in screen coordinates (mouse events) and its drawable in pixels.
  void SetWindowSize(PixelSize window, PixelSize drawable);

  // True when the event was a pointer event (used or not).
  bool Handle(const SDL_Event& event);

  // Lifts every finger where it is, for when the window loses the pointer mid-drag (minimised,
  // focus lost) and would otherwise never see the up.
  void ReleaseAll();

  static constexpr int MOUSE_FINGER = 0;

 private:
  [[nodiscard]] int FingerFor(std::int64_t touchFinger);

  PixelSize window_{1, 1};
  PixelSize drawable_{1, 1};
  bool mouseDown_ = false;
  std::map<std::int64_t, int> touchFingers_;  // SDL finger id -> finger index
};

}  // namespace engine
