/*
 * Queues the browser's touch and mouse events and replays them to the touch library when Deliver
 * is called. The callbacks only append to a list; Deliver walks it in order, stores an anchor for
 * each press, and measures later moves and the release of that finger against it. Erasing the
 * anchor on release is what ends HoldsFingers.
 */
#include "engine/web/WebTouchInput.h"

#include <emscripten/html5.h>

#include "engine/input/Touch.h"
#include "engine/web/WebCanvas.h"

namespace engine {

// The canvas is kept by reference and its selector is needed again in the destructor, so it must
// outlive this object.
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

// Targets match those of the constructor; a null callback removes the listener, which would
// otherwise keep calling with a dead `this`.
WebTouchInput::~WebTouchInput() {
  const char* selector = canvas_.Selector().c_str();
  emscripten_set_touchstart_callback(selector, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchmove_callback(selector, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchend_callback(selector, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchcancel_callback(selector, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback(selector, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

// With an anchor at (100, 200) on the canvas and (110, 220) in the window, scale 2 and height
// 1688, a finger now at (130, 250) is at (120, 230) in CSS pixels, which gives (240, 1228).
Vec2 WebTouchInput::ToScreen(const Anchor& anchor, Vec2 inWindow) const {
  const Vec2 css = anchor.onCanvas + (inWindow - anchor.inWindow);
  return {css.x * anchor.pixelsPerCss.x,
          static_cast<float>(canvas_.Height()) - css.y * anchor.pixelsPerCss.y};
}

void WebTouchInput::Deliver() {
  for (const Event& event : received_) {
    if (event.kind == Kind::Down) {
      // The scale is read on delivery, not when the browser reported the press.
      const Anchor anchor{event.onCanvas, event.inWindow, canvas_.PixelsPerCss()};
      anchors_[event.finger] = anchor;
      Touch::InjectDown(event.finger, ToScreen(anchor, event.inWindow));
      continue;
    }
    const auto found = anchors_.find(event.finger);
    if (found == anchors_.end()) continue;  // went down before the game listened
    const Vec2 position = ToScreen(found->second, event.inWindow);
    if (event.kind == Kind::Move) {
      Touch::InjectMove(event.finger, position);
    } else {
      // The position is already computed, as `found` is invalid after this. HoldsFingers no longer
      // counts the finger while InjectUp runs.
      anchors_.erase(found);
      Touch::InjectUp(event.finger, position);
    }
  }
  received_.clear();
}

int WebTouchInput::OnTouch(int eventType, const EmscriptenTouchEvent* event, void* self) {
  auto& input = *static_cast<WebTouchInput*>(self);
  Kind kind = Kind::Up;  // end or cancel
  if (eventType == EMSCRIPTEN_EVENT_TOUCHSTART) kind = Kind::Down;
  if (eventType == EMSCRIPTEN_EVENT_TOUCHMOVE) kind = Kind::Move;
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    // The list also holds fingers this event is not about; without the check, lifting one finger
    // would release the others too.
    if (!touch.isChanged) continue;
    input.received_.push_back(
        Event{kind,
              static_cast<int>(touch.identifier),
              {static_cast<float>(touch.targetX), static_cast<float>(touch.targetY)},
              {static_cast<float>(touch.clientX), static_cast<float>(touch.clientY)}});
  }
  return EM_TRUE;
}

int WebTouchInput::OnMouse(int eventType, const EmscriptenMouseEvent* event, void* self) {
  auto& input = *static_cast<WebTouchInput*>(self);
  const Vec2 inWindow{static_cast<float>(event->clientX), static_cast<float>(event->clientY)};
  if (eventType == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    // Other buttons start no drag and their presses are left to the page.
    if (event->button != 0) return EM_FALSE;
    input.mouseDown_ = true;
    input.received_.push_back(
        Event{Kind::Down,
              MOUSE_FINGER,
              {static_cast<float>(event->targetX), static_cast<float>(event->targetY)},
              inWindow});
    return EM_TRUE;
  }
  // The listeners sit on the window, so moves without a drag from the canvas arrive here as well
  // and pass through unconsumed.
  if (!input.mouseDown_) return EM_FALSE;
  if (eventType == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    // The canvas position stays empty because ToScreen takes it from the anchor.
    input.received_.push_back(Event{Kind::Move, MOUSE_FINGER, {}, inWindow});
  } else if (event->button == 0) {
    // Only the left button ends the drag; releasing another one meanwhile is consumed but queues
    // nothing.
    input.mouseDown_ = false;
    input.received_.push_back(Event{Kind::Up, MOUSE_FINGER, {}, inWindow});
  }
  return EM_TRUE;
}

}  // namespace engine
