/*
 * Translates browser events into Touch calls for down, move and up, with positions converted by
 * ToScreen. One handler serves the four touch events and another the three mouse events; each
 * tells them apart by event type. The mouse handler also keeps mouseDown_, so that window-wide
 * moves and releases count only during a drag begun on the canvas.
 */
#include "engine/web/WebTouchInput.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/input/Touch.h"
#include "engine/web/WebCanvas.h"

namespace engine {
namespace {
// JavaScript inside EM_JS is not C++: keep the formatter away from it.
// clang-format off

// The element's top-left corner in the window, in CSS pixels.
EM_JS(void, vorn_element_corner, (const char* selector, double* out), {
  const element = document.querySelector(UTF8ToString(selector));
  const rect = element ? element.getBoundingClientRect() : {left : 0, top : 0};
  HEAPF64[out >> 3] = rect.left;
  HEAPF64[(out >> 3) + 1] = rect.top;
});

// clang-format on
}  // namespace

// The canvas is held by reference and must outlive this object, whose address the browser
// callbacks keep.
WebTouchInput::WebTouchInput(const WebCanvas& target) : canvas_(target) {
  const char* selector = canvas_.Selector().c_str();
  emscripten_set_touchstart_callback(selector, this, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(selector, this, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(selector, this, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(selector, this, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(selector, this, EM_TRUE, OnMouse);
  // Moves and releases outside the canvas still belong to a drag that started on it.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
}

WebTouchInput::~WebTouchInput() {
  // Has to be the selector used at registration, or the callbacks would stay attached to the
  // element.
  const char* selector = canvas_.Selector().c_str();
  emscripten_set_touchstart_callback(selector, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchmove_callback(selector, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchend_callback(selector, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchcancel_callback(selector, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback(selector, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

// Scales to drawing pixels and flips y. At ratio 2 and a height of 1688, the CSS point (100, 50)
// becomes (200, 1588).
Vec2 WebTouchInput::ToScreen(double cssX, double cssY) const {
  const double ratio = canvas_.PixelRatio();
  return {static_cast<float>(cssX * ratio),
          static_cast<float>(canvas_.Height()) - static_cast<float>(cssY * ratio)};
}

int WebTouchInput::OnTouch(int eventType, const EmscriptenTouchEvent* event, void* self) {
  auto& input = *static_cast<WebTouchInput*>(self);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    // The list also holds fingers that did not cause this event: when a second finger lands while
    // the first rests, only the second is reported.
    if (!touch.isChanged) continue;
    const int finger = static_cast<int>(touch.identifier);
    const Vec2 position = input.ToScreen(touch.targetX, touch.targetY);
    switch (eventType) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        Touch::InjectDown(finger, position);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        Touch::InjectMove(finger, position);
        break;
      // A cancelled touch is lifted like an ended one, so no finger stays down.
      default:  // end or cancel
        Touch::InjectUp(finger, position);
        break;
    }
  }
  return EM_TRUE;
}

int WebTouchInput::OnMouse(int eventType, const EmscriptenMouseEvent* event, void* self) {
  auto& input = *static_cast<WebTouchInput*>(self);
  if (eventType == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    // Only the main button acts as a finger; the others are left to the page.
    if (event->button != 0) return EM_FALSE;
    input.mouseDown_ = true;
    // This listener sits on the canvas, so the target coordinates are already relative to its
    // corner.
    Touch::InjectDown(MOUSE_FINGER, input.ToScreen(event->targetX, event->targetY));
    return EM_TRUE;
  }
  // Plain hovering, and releases of presses begun elsewhere, pass through to the page.
  if (!input.mouseDown_) return EM_FALSE;
  // Window events carry window coordinates: measure from the canvas's own corner.
  double corner[2] = {};
  vorn_element_corner(input.canvas_.Selector().c_str(), corner);
  // A client x of 150 with the canvas's left edge at 50 is 100 CSS pixels in, or 200 screen pixels
  // at ratio 2.
  const Vec2 position = input.ToScreen(event->clientX - corner[0], event->clientY - corner[1]);
  if (eventType == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    // Goes on outside the canvas too, so the position may be negative or beyond its size.
    Touch::InjectMove(MOUSE_FINGER, position);
  } else if (event->button == 0) {
    input.mouseDown_ = false;
    Touch::InjectUp(MOUSE_FINGER, position);
  }
  return EM_TRUE;
}

}  // namespace engine
