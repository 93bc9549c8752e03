#pragma once

union SDL_Event;

namespace engine {

// The application's life as a desktop window shows it, told to the engine as a phone would tell
// it: minimised or hidden is going to the background (the pause notification), restored is
// coming back, and quitting (window closed, SIGTERM, SIGINT: SDL's quit event) is going to the
// background first and then quitting. Each notification is sent once per change.
class WindowLifecycle {
 public:
  // The single resume a phone reports when the application starts.
  void Start();
  // True when the event was about the window's life.
  bool Handle(const SDL_Event& event);

  [[nodiscard]] bool Paused() const noexcept { return paused_; }
  [[nodiscard]] bool QuitRequested() const noexcept { return quit_; }

 private:
  void Pause(bool pause);
  void Quit();

  bool paused_ = false;
  bool quit_ = false;
};

}  // namespace engine
