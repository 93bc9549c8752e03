#pragma once
#include "engine/render/Rect.h"

namespace engine {

enum class ScreenOrientation {
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  AutoRotation
};

// The device screen as the UI sees it. The size is the platform's (Device); the safe area,
// orientation and pixel density are kept here. Back ends report changes through the setters;
// tests and the command line set them to simulate a device (a notch: a smaller safe area).
class Screen {
 public:
  // Density that the input thresholds are stated at: distances in pixels at this density are
  // scaled by Dpi() / REFERENCE_DPI. Headless the screen has exactly this density.
  static constexpr float REFERENCE_DPI = 200;

  [[nodiscard]] static int Width();
  [[nodiscard]] static int Height();
  // Also re-fits the screen-space canvases at once. A size not positive in both directions is
  // ignored.
  static void SetSize(int width, int height);

  // The full screen unless set; always cut to the screen.
  [[nodiscard]] static Rect SafeArea();
  static void SetSafeArea(const Rect& area);
  static void ClearSafeArea();

  // Portrait unless set.
  [[nodiscard]] static ScreenOrientation Orientation();
  static void SetOrientation(ScreenOrientation orientation);

  [[nodiscard]] static float Dpi();
  // Values <= 0 are ignored.
  static void SetDpi(float dpi);
  // `pixelsAtReference` pixels at the reference density, in this screen's pixels.
  [[nodiscard]] static float ScaleForDpi(float pixelsAtReference) {
    return pixelsAtReference * Dpi() / REFERENCE_DPI;
  }
};

}  // namespace engine
