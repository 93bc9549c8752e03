/*
 * Reduces SDL's application and window events to pause, resume and quit calls on FrameLoop. Handle
 * picks the transition, while Pause and Quit use paused_ and quit_ to drop repeats.
 */
#include "engine/sdl/WindowLifecycle.h"

#include <SDL.h>

#include "engine/loop/FrameLoop.h"

namespace engine {

// Sent directly because paused_ starts false, so Pause(false) would return without notifying.
void WindowLifecycle::Start() { FrameLoop::SendApplicationPause(false); }

bool WindowLifecycle::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      Quit();
      return true;
    case SDL_APP_WILLENTERBACKGROUND:
      Pause(true);
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      Pause(false);
      return true;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          Pause(true);
          return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          Pause(false);
          return true;
        case SDL_WINDOWEVENT_CLOSE:
          Quit();
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

void WindowLifecycle::Pause(bool pause) {
  // Minimised followed by hidden thus sends one pause, and nothing is sent after quitting.
  if (quit_ || pause == paused_) return;
  paused_ = pause;
  FrameLoop::SendApplicationPause(pause);
}

void WindowLifecycle::Quit() {
  if (quit_) return;
  // Must come before quit_ is set, or Pause would ignore it.
  Pause(true);
  quit_ = true;
  FrameLoop::Quit();
}

}  // namespace engine
