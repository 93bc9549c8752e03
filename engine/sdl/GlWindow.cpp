/*
 * Opens an SDL window with an OpenGL ES 3.0 context and owns both until destruction. Open first
 * rules out setups where a visible window could not be seen, then tries a multisampled window and
 * falls back to a plain one. Windows start hidden and are shown only once their context is
 * accepted. On success the video subsystem reference passes to the GlWindow, whose destructor
 * gives it back; failures after initialisation give it back in Open.
 */
#include "engine/sdl/GlWindow.h"

#include <SDL.h>

#include <string>

#include "engine/platform/Log.h"

namespace engine {
namespace {

// SDL reads these attributes when it creates the window and context, so this has to run before
// each attempt. The reset drops whatever an earlier attempt asked for.
void RequestGles3(int samples) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

// SDL falls back to a driver without a screen when there is no display; a visible window there
// is one nobody can see, unless SDL_VIDEODRIVER asked for that driver (tests, benchmarks).
bool ShowsNothing(const char* driver) {
  const std::string name = driver != nullptr ? driver : "";
  if (name != "offscreen" && name != "dummy") return false;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // With "offscreen" running, an SDL_VIDEODRIVER of "offscreen" is accepted, while an unset or
  // different value counts as having no screen.
  return asked == nullptr || name != asked;
}

// Without a display to name, probing the window systems only adds their complaints to the log.
bool NoDisplayNamed() {
  return SDL_getenv("SDL_VIDEODRIVER") == nullptr && SDL_getenv("DISPLAY") == nullptr &&
         SDL_getenv("WAYLAND_DISPLAY") == nullptr;
}

// Rasterisers that run on the CPU, where 4x multisampling costs more than the frame budget.
bool DrawsInSoftware() {
  using GetString = const unsigned char* (*)(unsigned int);
  // Needs a current context to get an answer. If the function or its string is unavailable, the
  // renderer is taken to be hardware.
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr) return false;
  constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
  const auto* renderer = reinterpret_cast<const char*>(getString(GL_RENDERER_NAME));
  const std::string name = renderer != nullptr ? renderer : "";
  for (const char* software : {"llvmpipe", "softpipe", "SwiftShader"})
    if (name.find(software) != std::string::npos) return true;
  return false;
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Open(const GlWindowOptions& options, std::string& error) {
  // Hidden windows skip both display checks, so they can open on a machine without a screen.
  if (!options.hidden && NoDisplayNamed()) {
    error = "no display found";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display found (") + SDL_GetError() + ")";
    return nullptr;
  }
  if (!options.hidden && ShowsNothing(SDL_GetCurrentVideoDriver())) {
    error = "no display found";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Shown once its context is settled: the first one may be given up.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  // Multisampling is a property of the window's pixel format, so a refusal needs a new window.
  for (int wanted : {4, 0}) {
    RequestGles3(wanted);
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.size.width, options.size.height, flags);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    // Creating the context also made it current, which the renderer query relies on. The second
    // pass asks for no samples and so accepts a software renderer.
    if (context != nullptr && wanted > 0 && DrawsInSoftware()) {
      Log::Info("No multisampling: the GL draws in software");
      SDL_GL_DeleteContext(context);
      SDL_DestroyWindow(window);
      continue;
    }
    if (context != nullptr) {
      if (!options.hidden) SDL_ShowWindow(window);
      // An interval of 1 is tried only when vsync is wanted; if it is not wanted or is refused,
      // swapping is set not to wait.
      bool vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
      if (!vsync) SDL_GL_SetSwapInterval(0);
      return std::unique_ptr<GlWindow>(new GlWindow(window, context, vsync));
    }
    // The SDL error is copied before the window is destroyed, since later SDL calls may replace
    // it. If both attempts fail, the caller gets the second one's message.
    error = std::string("no OpenGL ES 3.0 context (") + SDL_GetError() + ")";
    if (window != nullptr) SDL_DestroyWindow(window);
    if (wanted > 0) Log::Warning("No multisampling: {}; trying without", error);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return nullptr;
}

GlWindow::GlWindow(SDL_Window* window, void* context, bool vsync)
    : window_(window), context_(context), vsync_(vsync) {
  // Reads back what the context was really given, which can differ from the request.
  int buffers = 0;
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
  if (buffers > 0) SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples_);
}

GlWindow::~GlWindow() {
  // The context goes before its window, and the video subsystem last, because both depend on it.
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize GlWindow::WindowSize() const {
  PixelSize size;
  SDL_GetWindowSize(window_, &size.width, &size.height);
  return size;
}

PixelSize GlWindow::DrawableSize() const {
  PixelSize size;
  // On a high-DPI display this can exceed the window size: 800x600 at a scale of 2 draws
  // 1600x1200.
  SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
  return size;
}

float GlWindow::Dpi() const {
  float diagonal = 0;
  int display = SDL_GetWindowDisplayIndex(window_);
  // Returns 0 when the display or its density is unknown, so callers must check before dividing by
  // it.
  if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0) return 0;
  return diagonal;
}

int GlWindow::RefreshRate() const {
  SDL_DisplayMode mode{};
  // A failed query gives 0, the value FramePacer takes as an unknown rate.
  if (SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
  return mode.refresh_rate;
}

bool GlWindow::SetSwapInterval(int interval) {
  const bool accepted = SDL_GL_SetSwapInterval(interval) == 0;
  // Interval 0 can be accepted and still leaves vsync off, so the return value and the flag may
  // differ.
  vsync_ = accepted && interval > 0;
  return accepted;
}

void GlWindow::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

void GlWindow::Swap() { SDL_GL_SwapWindow(window_); }

void* GlWindow::ProcAddress(const char* name) const { return SDL_GL_GetProcAddress(name); }

void GlWindow::Show() { SDL_ShowWindow(window_); }

unsigned GlWindow::Id() const noexcept { return SDL_GetWindowID(window_); }

}  // namespace engine
