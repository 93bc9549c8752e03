#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "GameSession.h"
#include "WebOptions.h"
#include "WebPage.h"
#include "engine/platform/FileSettingsStore.h"
#include "engine/platform/ScopedService.h"
#include "engine/runtime/Runtime.h"
#include "engine/web/IdbfsFolder.h"
#include "engine/web/WebCanvas.h"
#include "engine/web/WebHaptics.h"
#include "engine/web/WebTouchInput.h"
#include "engine/web/WebUrlOpener.h"

namespace vorn::web {

// The game in a browser page: owns every browser back end and runs one engine frame per
// animation frame. The save folder is read back from IndexedDB before the game starts. A shared
// level plays with a save of its own in memory, gone with the page, so that the game's own
// progress, stars and counters stay as they were.
class WebApp {
 public:
  static constexpr const char* SAVE_FOLDER = "/save";
  static constexpr const char* SHARED_LEVEL_SAVE_FOLDER = "/shared-save";
  static constexpr const char* GAME_DATA_FOLDER = "/data";
  static constexpr const char* CANVAS = "#canvas";
  // The font the page's data brings along (WebTarget.cmake).
  static constexpr const char* FONT_FILE = "/fonts/DejaVuSans-Bold.ttf";

  explicit WebApp(WebOptions options);
  ~WebApp();
  WebApp(const WebApp&) = delete;
  WebApp& operator=(const WebApp&) = delete;

  // One animation frame.
  void Frame();
  // Another tab plays now: the game stops here and saves nothing more.
  void YieldToAnotherTab();
  // What the browser test reads (vorn_test_state): JSON, "{}" unless the page asked for it.
  [[nodiscard]] std::string TestState() const;

 private:
  void Start();
  void RunFrame();
  // Runs `step`; an exception stops the game with its message on the page.
  void Guarded(const std::function<void()>& step);
  void OpenSettings();
  // False, with a message on the page, when the browser cannot draw the game.
  [[nodiscard]] bool StartRenderer();
  void Pause(bool paused);
  // Mean time the game's frame function took over the last frames (update and draw calls; the
  // GPU's own work runs elsewhere).
  [[nodiscard]] double AverageFrameMs() const;

  WebOptions options;
  // First: every engine facility below lives in the run's context.
  engine::Runtime runtime;
  engine::WebCanvas canvas;
  engine::WebTouchInput input;
  engine::WebHaptics haptics;
  engine::WebUrlOpener urls;
  engine::ScopedService<engine::HapticsService> useHaptics{haptics};
  engine::ScopedService<engine::UrlOpener> useUrls{urls};
  std::unique_ptr<engine::FileSettingsStore> settings;
  std::optional<engine::ScopedService<engine::SettingsStore>> useSettings;
  WebPage page;
  // The mount may finish (and start the game) only once everything above exists. None for a
  // shared level.
  std::optional<engine::IdbfsFolder> storage;
  std::optional<app::GameSession> session;
  bool stopped = false;
  int frames = 0;
  double lastFrameMs = 0;
  std::array<double, 120> recentFrameMs{};
};

}  // namespace vorn::web
