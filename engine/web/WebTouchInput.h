#pragma once

#include <emscripten/html5.h>

#include "engine/scene/Math.h"

namespace engine {

class WebCanvas;

// Browser touches and the mouse into the touch library. Every finger keeps the browser's touch
// identifier as its index (several fingers at once); the mouse is finger MOUSE_FINGER while a
// button is held. Positions are the canvas's drawing-buffer pixels with the origin at the
// bottom-left. The events are consumed, so the page neither scrolls nor zooms under a finger and
// no emulated mouse events follow a touch.
class WebTouchInput {
 public:
  static constexpr int MOUSE_FINGER = -1;

  explicit WebTouchInput(const WebCanvas& canvas);
  ~WebTouchInput();
  WebTouchInput(const WebTouchInput&) = delete;
  WebTouchInput& operator=(const WebTouchInput&) = delete;

  // A point in CSS pixels relative to the canvas's top-left, in screen pixels.
  [[nodiscard]] Vec2 ToScreen(double cssX, double cssY) const;

 private:
  static int OnTouch(int eventType, const EmscriptenTouchEvent* event, void* self);
  static int OnMouse(int eventType, const EmscriptenMouseEvent* event, void* self);

  const WebCanvas& canvas_;
  bool mouseDown_ = false;
};

}  // namespace engine
