/*
 * Sets up SDL video, a small hidden window and an OpenGL ES context, and releases them in reverse
 * order. Open undoes the steps already taken when a later one fails, so an object exists only with
 * both window and context in place.
 */
#include "OffscreenGlContext.h"

#include <SDL.h>

namespace vorn::app {

std::unique_ptr<OffscreenGlContext> OffscreenGlContext::Open(std::string& error) {
  // A driver chosen through the environment wins over the offscreen one.
  if (SDL_getenv("SDL_VIDEODRIVER") == nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no video driver (") + SDL_GetError() + ")";
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and context, so they must be set first.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* window = SDL_CreateWindow("vorn", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
  if (context == nullptr) {
    // The error text is taken before the cleanup calls, which could replace it.
    error = std::string("no OpenGL ES 3.0 context (") + SDL_GetError() + ")";
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // make_unique can't reach the private constructor.
  return std::unique_ptr<OffscreenGlContext>(new OffscreenGlContext(window, context));
}

OffscreenGlContext::~OffscreenGlContext() {
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void* OffscreenGlContext::ProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

}  // namespace vorn::app
