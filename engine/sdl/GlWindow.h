#pragma once

#include <memory>
#include <string>

#include "engine/sdl/PixelSize.h"

struct SDL_Window;

namespace engine {

// How a window is opened. A hidden window still has a full GL context and drawable, for tools
// that render offscreen (screenshots, render benchmarks, tests); it opens even without a display,
// on SDL's offscreen driver. A visible window needs a display, or SDL_VIDEODRIVER=offscreen.
struct GlWindowOptions {
  std::string title = "vorn";
  PixelSize size{540, 960};
  bool resizable = true;
  bool hidden = false;
  bool vsync = true;
};

// A desktop window with an OpenGL ES 3.0 context current on the calling thread. Asks for 4x
// multisampling and falls back to none where the driver refuses it or draws in software (a
// rasteriser on the CPU cannot afford it at a playable frame rate). Owns SDL's video subsystem
// for its lifetime (SDL counts subsystem users, so several windows may coexist).
class GlWindow {
 public:
  // The window, or nullptr with the reason in `error` ("no display found (...)" when SDL has no
  // video driver, "no OpenGL ES 3.0 context (...)" when the driver cannot make one).
  [[nodiscard]] static std::unique_ptr<GlWindow> Open(const GlWindowOptions& options,
                                                      std::string& error);
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;
  ~GlWindow();

  // The window's size in screen coordinates and its GL drawable in pixels (they differ on
  // high-density displays).
  [[nodiscard]] PixelSize WindowSize() const;
  [[nodiscard]] PixelSize DrawableSize() const;
  // Dots per inch of the display the window is on; 0 when the driver does not know.
  [[nodiscard]] float Dpi() const;
  // Samples per pixel the context got (0 or 1: no multisampling).
  [[nodiscard]] int Samples() const noexcept { return samples_; }
  // Whether swaps wait for the display's vertical blank.
  [[nodiscard]] bool HasVsync() const noexcept { return vsync_; }
  // Swaps wait for this many vertical blanks (0: none); false when the driver refuses.
  bool SetSwapInterval(int interval);
  // The display's refresh rate in Hz; 0 when unknown.
  [[nodiscard]] int RefreshRate() const;

  // Makes the context current again (after another window's context was used).
  void MakeCurrent();
  // Presents the back buffer.
  void Swap();
  // Looks up a GL entry point by name. Some drivers hand back a stub for unknown names, so check
  // the GL version or extensions before calling optional functions.
  [[nodiscard]] void* ProcAddress(const char* name) const;

  void Show();
  [[nodiscard]] SDL_Window* Native() const noexcept { return window_; }
  [[nodiscard]] unsigned Id() const noexcept;

 private:
  GlWindow(SDL_Window* window, void* context, bool vsync);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int samples_ = 0;
  bool vsync_ = false;
};

}  // namespace engine
