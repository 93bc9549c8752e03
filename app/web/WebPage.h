#pragma once

#include <functional>
#include <string_view>

namespace vorn::web {

// The page around the canvas (web/index.html): its loading bar and message box, and its
// lifecycle. A hidden page (another tab, the home screen, a locked phone) and a page being left
// (pagehide) are the application's pause; shown again, it resumes.
class WebPage {
 public:
  explicit WebPage(std::function<void(bool paused)> onPause);
  ~WebPage();
  WebPage(const WebPage&) = delete;
  WebPage& operator=(const WebPage&) = delete;

  // Shows `message` over the page instead of the game.
  static void ShowError(std::string_view message);
  // The game drew its first frame: the loading bar goes, the game's splash takes over.
  static void FirstFrame();

 private:
  static void Changed(void* self, int hidden);

  std::function<void(bool)> onPause;
  bool paused = false;
};

}  // namespace vorn::web
