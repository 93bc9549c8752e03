#pragma once

#include <memory>
#include <optional>
#include <string>

#include "GameSession.h"
#include "engine/platform/HapticsService.h"
#include "engine/platform/ScopedService.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Rect.h"
#include "engine/sdl/ControllerHaptics.h"
#include "engine/sdl/FramePacer.h"
#include "engine/sdl/GlWindow.h"
#include "engine/sdl/PointerInput.h"
#include "engine/sdl/SdlUrlOpener.h"
#include "engine/sdl/WindowLifecycle.h"

union SDL_Event;

namespace engine {
class GlRenderer;
}  // namespace engine

namespace vorn::app {

struct DesktopOptions {
  engine::PixelSize window{540, 960};
  // In window pixels from the bottom-left; kept in proportion when the window is resized.
  std::optional<engine::Rect> safeArea{};
  // Stop after this many frames (tools, benchmarks); none: play until the player quits.
  std::optional<int> frames{};
};

// The game in a desktop window: the window's events drive the engine's input, screen and
// application life; frames are paced at the application's target rate; sound goes to the sound
// card, haptics to a game controller, web addresses to the browser.
class DesktopGame {
 public:
  // Opens the window and starts the game on it. Null, with the reason in `error`, when no
  // window opens (no display, no GLES 3 driver).
  [[nodiscard]] static std::unique_ptr<DesktopGame> Open(const DesktopOptions& options,
                                                         std::string& error);
  DesktopGame(const DesktopGame&) = delete;
  DesktopGame& operator=(const DesktopGame&) = delete;
  ~DesktopGame();

  // Plays until the player quits (or the frame budget is spent); the process exit code.
  int Run();
  // One pass of the loop: the window's events, then a frame and the wait for the next one
  // (while minimised: a wait for events instead). False once the game has quit.
  bool Step();

  [[nodiscard]] engine::GlWindow& Window() noexcept { return *window; }
  [[nodiscard]] int FramesRun() const noexcept { return framesRun; }

 private:
  DesktopGame(std::unique_ptr<engine::GlWindow> opened, const DesktopOptions& chosen);

  void Dispatch(const SDL_Event& event);
  void UpdateScreen();
  void UpdatePacing();
  void StartRenderer();
  void Frame();
  void Quit();

  // Declared first, destroyed last: the engine (and its renderer) goes before the GL context.
  std::unique_ptr<engine::GlWindow> window;
  DesktopOptions options;
  engine::PointerInput pointer;
  engine::WindowLifecycle lifecycle;
  engine::ControllerHaptics haptics;
  engine::SdlUrlOpener urlOpener;
  engine::ScopedService<engine::HapticsService> useHaptics{haptics};
  engine::ScopedService<engine::UrlOpener> useUrlOpener{urlOpener};
  std::optional<engine::FramePacer> pacer;
  int pacedFrameRate = 0;
  engine::FramePacer::Clock::time_point lastFrame;
  int framesRun = 0;
  bool rendererPresents = false;
  // The renderer the render system owns; null when the window stays blank.
  engine::GlRenderer* glRenderer = nullptr;
  std::optional<GameSession> session;
};

}  // namespace vorn::app
