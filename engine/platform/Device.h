#pragma once

namespace engine {

// Facts about the device. The screen size is what the back end reports (the desktop window sets
// it); headless it is a portrait phone screen. Tests set the facts they depend on.
class Device {
 public:
  static constexpr int DEFAULT_SCREEN_WIDTH = 1080;
  static constexpr int DEFAULT_SCREEN_HEIGHT = 1920;

  // The real processor count unless set; at least 1.
  [[nodiscard]] static int ProcessorCount();
  // Values below 1 are ignored.
  static void SetProcessorCount(int count);

  [[nodiscard]] static int ScreenWidth();
  [[nodiscard]] static int ScreenHeight();
  // Pixels; a size that is not positive in both directions is ignored.
  static void SetScreenSize(int width, int height);
};

}  // namespace engine
