#pragma once

#include <string>

namespace engine {

// Facts and settings of the application itself. The desktop driver reads the target frame rate
// and the screen-sleep wish; headless runs step at a fixed rate and have no screen to keep awake.
class Application {
 public:
  static constexpr const char* DEFAULT_PRODUCT_NAME = "vorn";
  static constexpr int DEFAULT_TARGET_FRAME_RATE = 60;

  // The product name of the build; the settings-store backup of the save is named after it.
  [[nodiscard]] static const std::string& ProductName();
  // An empty name is ignored.
  static void SetProductName(std::string name);

  // Frames per second the driver aims for; values below 1 are ignored.
  [[nodiscard]] static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // Whether the screen may dim or sleep while the game runs.
  [[nodiscard]] static bool ScreenNeverSleeps();
  static void SetScreenNeverSleeps(bool neverSleeps);
};

}  // namespace engine
