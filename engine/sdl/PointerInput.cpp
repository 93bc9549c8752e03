/*
 * Translates SDL pointer events into Touch injections, keeping just enough state to pair each down
 * with one up. Handle converts the position first, through FromWindow for the mouse and
 * FromNormalised for touches, and both depend on the sizes last given to SetWindowSize, so that
 * must be kept current as the window changes. mouseDown_ and touchFingers_ record which fingers
 * are down; moves and ups without a recorded down are swallowed, and ReleaseAll empties both.
 */
#include "engine/sdl/PointerInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/Touch.h"

namespace engine {
namespace {

// The centre of a window pixel, in drawable pixels from the bottom-left.
Vec2 FromWindow(int x, int y, PixelSize window, PixelSize drawable) {
  const float scaleX = static_cast<float>(drawable.width) / static_cast<float>(window.width);
  const float scaleY = static_cast<float>(drawable.height) / static_cast<float>(window.height);
  // The half-pixel shift picks the pixel's centre, and y is flipped. With a 100x50 window on a
  // 200x100 drawable, the top-left pixel (0, 0) becomes (1, 99) and the bottom row, y = 49,
  // becomes y = 1.
  return {(static_cast<float>(x) + 0.5f) * scaleX,
          (static_cast<float>(window.height - y) - 0.5f) * scaleY};
}

// SDL reports touches normalised to the window, 0..1 from the top-left.
Vec2 FromNormalised(float x, float y, PixelSize drawable) {
  return {std::clamp(x, 0.0f, 1.0f) * static_cast<float>(drawable.width),
          (1.0f - std::clamp(y, 0.0f, 1.0f)) * static_cast<float>(drawable.height)};
}

}  // namespace

void PointerInput::SetWindowSize(PixelSize windowSize, PixelSize drawableSize) {
  // An empty size keeps the previous one, since FromWindow divides by the window size.
  if (windowSize.width > 0 && windowSize.height > 0) window_ = windowSize;
  if (drawableSize.width > 0 && drawableSize.height > 0) drawable_ = drawableSize;
}

bool PointerInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also reports touches as a mouse; the finger events already carry them.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
        return true;
      const Vec2 at = FromWindow(event.button.x, event.button.y, window_, drawable_);
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // Only a change of state is injected, so a repeated down or a stray up after ReleaseAll does
      // nothing.
      if (down && !mouseDown_) Touch::InjectDown(MOUSE_FINGER, at);
      if (!down && mouseDown_) Touch::InjectUp(MOUSE_FINGER, at);
      mouseDown_ = down;
      return true;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
        Touch::InjectMove(MOUSE_FINGER,
                          FromWindow(event.motion.x, event.motion.y, window_, drawable_));
      return true;
    case SDL_FINGERDOWN:
      Touch::InjectDown(FingerFor(event.tfinger.fingerId),
                        FromNormalised(event.tfinger.x, event.tfinger.y, drawable_));
      return true;
    case SDL_FINGERMOTION:
      // A plain lookup rather than FingerFor, which would allot an index to a finger that never
      // went down here.
      if (const auto it = touchFingers_.find(event.tfinger.fingerId); it != touchFingers_.end())
        Touch::InjectMove(it->second, FromNormalised(event.tfinger.x, event.tfinger.y, drawable_));
      return true;
    case SDL_FINGERUP:
      if (const auto it = touchFingers_.find(event.tfinger.fingerId); it != touchFingers_.end()) {
        Touch::InjectUp(it->second, FromNormalised(event.tfinger.x, event.tfinger.y, drawable_));
        // Erasing the entry frees its index for the next finger that lands.
        touchFingers_.erase(it);
      }
      return true;
    default:
      return false;
  }
}

void PointerInput::ReleaseAll() {
  if (mouseDown_) Touch::InjectUp(MOUSE_FINGER);
  mouseDown_ = false;
  for (const auto& [id, finger] : touchFingers_) Touch::InjectUp(finger);
  touchFingers_.clear();
}

int PointerInput::FingerFor(std::int64_t touchFinger) {
  // A second down for a finger already held keeps its index.
  if (const auto it = touchFingers_.find(touchFinger); it != touchFingers_.end()) return it->second;
  const auto taken = [&](int index) {
    return std::any_of(touchFingers_.begin(), touchFingers_.end(),
                       [&](const auto& entry) { return entry.second == index; });
  };
  // Starts above the mouse's index so the two never collide. If fingers hold 1 and 3, the next one
  // gets 2.
  int index = MOUSE_FINGER + 1;
  while (taken(index)) ++index;
  touchFingers_.emplace(touchFinger, index);
  return index;
}

}  // namespace engine
