#pragma once

#include <emscripten/html5.h>

#include <map>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

class WebCanvas;

// Browser touches and the mouse into the touch library. Every finger keeps the browser's touch
// identifier as its index (several fingers at once); the mouse is finger MOUSE_FINGER while a
// button is held. The browser's events are kept and handed to the touch library by Deliver, in
// drawing-buffer pixels with the origin at the bottom-left. A finger is measured in one space
// from its touch to its release: where it went down on the canvas plus how far it has moved in
// the window since, at the canvas's scale when it went down, however the canvas or its buffer
// change meanwhile. The events are consumed, so the page neither scrolls nor zooms under a
// finger and no emulated mouse events follow a touch.
class WebTouchInput {
 public:
  static constexpr int MOUSE_FINGER = -1;

  explicit WebTouchInput(const WebCanvas& canvas);
  ~WebTouchInput();
  WebTouchInput(const WebTouchInput&) = delete;
  WebTouchInput& operator=(const WebTouchInput&) = delete;

  // Passes the events received since the last call to the touch library.
  void Deliver();
  // Whether a finger the touch library was given is still down: the drawing buffer must not
  // change under it.
  [[nodiscard]] bool HoldsFingers() const noexcept { return !anchors_.empty(); }

 private:
  enum class Kind { Down, Move, Up };
  struct Event {
    Kind kind;
    int finger;
    Vec2 onCanvas;  // CSS pixels from the canvas's top-left (down events only)
    Vec2 inWindow;  // CSS pixels from the window's top-left
  };
  // Where a finger went down, and the scale it is measured at.
  struct Anchor {
    Vec2 onCanvas;
    Vec2 inWindow;
    Vec2 pixelsPerCss;
  };

  static int OnTouch(int eventType, const EmscriptenTouchEvent* event, void* self);
  static int OnMouse(int eventType, const EmscriptenMouseEvent* event, void* self);
  [[nodiscard]] Vec2 ToScreen(const Anchor& anchor, Vec2 inWindow) const;

  const WebCanvas& canvas_;
  bool mouseDown_ = false;
  std::vector<Event> received_;
  std::map<int, Anchor> anchors_;
};

}  // namespace engine
