#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace vorn::app {

// A hidden window whose OpenGL ES 3.0 context is current, for tools that only draw offscreen.
// With SDL_VIDEODRIVER unset it uses SDL's offscreen driver, which needs no display.
class OffscreenGlContext {
 public:
  // Null with the reason in `error` when SDL can't make one.
  [[nodiscard]] static std::unique_ptr<OffscreenGlContext> Open(std::string& error);
  ~OffscreenGlContext();
  OffscreenGlContext(const OffscreenGlContext&) = delete;
  OffscreenGlContext& operator=(const OffscreenGlContext&) = delete;

  [[nodiscard]] static void* ProcAddress(const char* name);

 private:
  OffscreenGlContext(SDL_Window* window, void* context) : window(window), context(context) {}
  SDL_Window* window;
  void* context;
};

}  // namespace vorn::app
