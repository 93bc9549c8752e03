/*
 * Answers questions about the screen: the size is passed through to Device, while the other values
 * live in a State held by the current Context. The safe area is stored as given and cut only when
 * read, so it follows later size changes.
 */
#include "engine/ui/Screen.h"

#include <algorithm>
#include <optional>

#include "engine/context/Context.h"
#include "engine/platform/Device.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
struct State {
  std::optional<Rect> safeArea;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  float dpi = Screen::REFERENCE_DPI;
};
State& S() { return Context::Current().Get<State>(); }
}  // namespace

int Screen::Width() { return Device::ScreenWidth(); }

int Screen::Height() { return Device::ScreenHeight(); }

void Screen::SetSize(int width, int height) {
  Device::SetScreenSize(width, height);
  // Comes after the device has the new size, so that the canvases fit to it.
  Canvas::RefreshAll();
}

Rect Screen::SafeArea() {
  const Vec2 screen{static_cast<float>(Width()), static_cast<float>(Height())};
  if (!S().safeArea) return {0, 0, screen.x, screen.y};
  const Vec2 min = glm::clamp(S().safeArea->Min(), Vec2{0, 0}, screen);
  // The lower bound is min, so the result never has a negative size. On a screen 1000 wide, an
  // area from 1200 to 1300 becomes 1000 to 1000, with no width.
  const Vec2 max = glm::clamp(S().safeArea->Max(), min, screen);
  return Rect::FromMinMax(min, max);
}

void Screen::SetSafeArea(const Rect& area) { S().safeArea = area; }

void Screen::ClearSafeArea() { S().safeArea.reset(); }

ScreenOrientation Screen::Orientation() { return S().orientation; }

void Screen::SetOrientation(ScreenOrientation orientation) { S().orientation = orientation; }

float Screen::Dpi() { return S().dpi; }

void Screen::SetDpi(float dpi) {
  // NaN fails this comparison too and leaves the old density.
  if (dpi > 0) S().dpi = dpi;
}

}  // namespace engine
