#pragma once

#include <emscripten/html5_webgl.h>

#include <string>

namespace engine {

// The page's canvas and its WebGL2 context. The canvas fills the viewport in CSS pixels; its
// drawing buffer has devicePixelRatio pixels per CSS pixel, capped at MAX_PIXEL_RATIO so that a
// phone's GPU keeps up at 60 frames a second. Every resize or rotation sets the engine's screen:
// size, orientation, density and the safe area from the CSS env(safe-area-inset-*) values.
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

  [[nodiscard]] bool IsValid() const noexcept { return context > 0; }
  [[nodiscard]] const std::string& Selector() const noexcept { return selector; }
  // Drawing-buffer pixels per CSS pixel in force.
  [[nodiscard]] double PixelRatio() const noexcept { return pixelRatio; }
  [[nodiscard]] int Width() const noexcept { return width; }
  [[nodiscard]] int Height() const noexcept { return height; }

  // Measures the canvas again and passes the result to the screen.
  void Refresh();

 private:
  std::string selector;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  double pixelRatio = 1;
  int width = 0;
  int height = 0;
};

}  // namespace engine
