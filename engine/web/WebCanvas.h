#pragma once

#include <emscripten/html5_webgl.h>

#include <string>

#include "engine/loop/PixelRatioGovernor.h"
#include "engine/scene/Math.h"

namespace engine {

// The page's canvas and its WebGL2 context. The canvas fills the viewport in CSS pixels; its
// drawing buffer has devicePixelRatio pixels per CSS pixel, capped at MAX_PIXEL_RATIO so that a
// phone's GPU keeps up. A PixelRatioGovernor judges the frames against the display's own rate
// (measured by the page) and takes the ratio down while frames miss the display and up again
// when they have room. A resize, a rotation and a new ratio wait for ApplyPendingResize, which
// the app calls between drags: a finger's positions stay in one space from its touch to its
// release (the browser stretches the old buffer over the new box meanwhile). Applying sets the
// engine's screen: size, orientation, density and the safe area from the CSS
// env(safe-area-inset-*) values.
class WebCanvas {
 public:
  static constexpr double MAX_PIXEL_RATIO = 2;
  // Density of one CSS pixel: phones lay out pages at about 160 CSS pixels per inch.
  static constexpr float CSS_PIXELS_PER_INCH = 160;

  // `selector` names the canvas ("#canvas"). Without WebGL2 the canvas is still measured and
  // IsValid() is false.
  explicit WebCanvas(std::string selector);
  ~WebCanvas();
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  [[nodiscard]] bool IsValid() const noexcept { return context_ > 0; }
  [[nodiscard]] const std::string& Selector() const noexcept { return selector_; }
  // Drawing-buffer pixels per CSS pixel in force.
  [[nodiscard]] double PixelRatio() const noexcept { return pixelRatio_; }
  [[nodiscard]] int Width() const noexcept { return width_; }
  [[nodiscard]] int Height() const noexcept { return height_; }

  // Drawing-buffer pixels per CSS pixel across and down the canvas as shown now (the two differ
  // while a resize waits).
  [[nodiscard]] Vec2 PixelsPerCss() const;
  // A point of the engine's screen space in CSS pixels from the canvas's top-left.
  [[nodiscard]] Vec2 ToCss(Vec2 screen) const;

  // Measures the canvas again and passes the result to the screen at once.
  void Refresh();
  // Measures the canvas again; the drawing buffer follows in ApplyPendingResize.
  void Measure();
  void ApplyPendingResize();
  // The time since the previous frame; may change the ratio (applied by ApplyPendingResize).
  void ReportFrameInterval(double milliseconds);

 private:
  std::string selector_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  double pixelRatio_ = 1;
  PixelRatioGovernor governor_;
  int width_ = 0;
  int height_ = 0;
  double cssWidth_ = 0;
  double cssHeight_ = 0;
  bool resizePending_ = false;
};

}  // namespace engine
