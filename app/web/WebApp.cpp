#include "WebApp.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/gl/GlRenderer.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/web/WebAudioBackend.h"
#include "engine/web/WebGlFunctions.h"
#include "game/core/CameraSystem.h"
#include "game/core/Vorn.h"
#include "game/flow/GameStateSystem.h"
#include "game/flow/LevelSystem.h"
#include "game/gameplay/Board.h"
#include "game/gameplay/LevelLayoutReader.h"
#include "game/gameplay/StarSystem.h"
#include "game/gameplay/Vehicle.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/GameOpenLoading.h"

namespace vorn::web {
namespace {

// A frame longer than this is a stall (a hidden tab, a debugger); the game moves on by this.
constexpr double MAX_FRAME_SECONDS = 0.1;

}  // namespace

WebApp::WebApp(WebOptions webOptions)
    : options(std::move(webOptions)),
      canvas(CANVAS),
      input(canvas),
      page([this](bool paused) { Pause(paused); }) {
  setenv("VORN_GAME_DATA", GAME_DATA_FOLDER, 1);
  if (!options.level) {
    storage.emplace(SAVE_FOLDER, [this](bool) { Guarded([this] { Start(); }); });
    return;
  }
  std::error_code ignored;
  std::filesystem::create_directories(SHARED_LEVEL_SAVE_FOLDER, ignored);
  engine::DataFolder::SetOverride(SHARED_LEVEL_SAVE_FOLDER);
  Guarded([this] { Start(); });
}

WebApp::~WebApp() = default;

void WebApp::OpenSettings() {
  settings = engine::FileSettingsStore::OpenInDataFolder();
  if (!settings) {
    // Keep the damaged file for a look, and start a fresh store: the save file still holds the
    // progress, the store only its backup.
    const std::filesystem::path file =
        engine::DataFolder::Path() / engine::FileSettingsStore::FILE_NAME;
    std::error_code ignored;
    std::filesystem::rename(file, file.string() + ".damaged", ignored);
    settings = engine::FileSettingsStore::OpenInDataFolder();
  }
  if (settings) useSettings.emplace(*settings);
}

void WebApp::Start() {
  OpenSettings();
  if (options.level) {
    // A file that cannot be opened gives an empty text here, which goes through the same check as
    // any other.
    std::ifstream file(options.level->file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // The layout read here serves only as a check, made before the session exists so that the page
    // can show the reader's own error. The session gets the path, not this result.
    const auto checked = LevelLayoutReader::ReadText(text, options.level->name);
    if (!checked) {
      engine::Log::Error(checked.error);
      WebPage::ShowError("This level cannot be played.\n" + checked.error);
      return;
    }
  }
  canvas.Refresh();
  if (options.level) {
    session.emplace(std::vector<std::filesystem::path>{options.level->file});
  } else {
    session.emplace();
  }
  engine::Audio::SetBackend(std::make_unique<engine::WebAudioBackend>());
  if (!StartRenderer()) {
    // Without a session the frames that keep coming do nothing, and the message stays on the page.
    session.reset();
    return;
  }
  if (!session->HasPlayableLevel()) {
    WebPage::ShowError("No level could be loaded.");
    session.reset();
    return;
  }
  // The engine reports one return to the foreground at start-up.
  engine::FrameLoop::SendApplicationPause(false);
  // Taken last, so that the time spent loading does not count as part of the first frame.
  lastFrameMs = emscripten_get_now();
}

// Each way to fail shows its own message, so the caller only has to drop the session.
bool WebApp::StartRenderer() {
  if (!canvas.IsValid()) {
    WebPage::ShowError("This browser cannot show the game: it has no WebGL2.");
    return false;
  }
  engine::GlRenderer::Options rendering;
  rendering.fontPath = FONT_FILE;
  // The context's own antialiasing smooths the page's drawing buffer; the browser shows each
  // frame when the frame function returns.
  rendering.samples = 0;
  std::string error;
  auto renderer = engine::GlRenderer::Create(engine::WebGlFunctions(), std::move(rendering), error);
  if (!renderer) {
    engine::Log::Error("Cannot draw the game: {}", error);
    WebPage::ShowError("This browser cannot show the game: " + error);
    return false;
  }
  // The description must be read before the next line moves the renderer away.
  engine::Log::Info("Drawing with {}", renderer->Description());
  engine::RenderSystem::SetRenderer(std::move(renderer));
  return true;
}

void WebApp::YieldToAnotherTab() {
  if (storage) storage->StopSaving();
  if (stopped) return;
  stopped = true;
  emscripten_cancel_main_loop();
  engine::Log::Info("Another tab plays the game now: this one stopped");
}

void WebApp::Pause(bool paused) {
  if (!session || stopped) return;
  engine::FrameLoop::SendApplicationPause(paused);
  // The page may be closed any moment now: what the pause saved goes to IndexedDB at once.
  if (paused && storage) storage->SyncNow();
}

void WebApp::Frame() {
  Guarded([this] { RunFrame(); });
}

// Once `stopped` is set no later step runs, whether it comes from a frame or from the storage
// callback.
void WebApp::Guarded(const std::function<void()>& step) {
  if (stopped) return;
  try {
    step();
  } catch (const std::exception& error) {
    // The engine throws only for configuration errors; the page says so and the game stops.
    stopped = true;
    // The flag alone would leave the browser calling empty frames; this ends the calls as well.
    emscripten_cancel_main_loop();
    engine::Log::Error("The game stopped: {}", error.what());
    WebPage::ShowError(std::string("The game stopped: ") + error.what());
  } catch (...) {
    stopped = true;
    emscripten_cancel_main_loop();
    WebPage::ShowError("The game stopped: unknown exception");
  }
}

void WebApp::RunFrame() {
  if (!session) return;
  session->ReportWhenReady();
  const double now = emscripten_get_now();
  if (frames > 0) canvas.ReportFrameInterval(now - lastFrameMs);
  // The buffer changes between drags only, and the touches of this frame are converted with the
  // buffer it draws into.
  if (!input.HoldsFingers()) canvas.ApplyPendingResize();
  input.Deliver();
  const double seconds = std::clamp((now - lastFrameMs) / 1000.0, 0.0, MAX_FRAME_SECONDS);
  lastFrameMs = now;
  engine::FrameLoop::Step(static_cast<float>(seconds));
  recentFrameMs[static_cast<std::size_t>(frames) % recentFrameMs.size()] =
      emscripten_get_now() - now;
  if (++frames == 1) WebPage::FirstFrame();
}

// Until the ring is full only the slots written so far count: after 10 frames the sum is divided
// by 10, after 500 by 120.
double WebApp::AverageFrameMs() const {
  const std::size_t count =
      std::min<std::size_t>(static_cast<std::size_t>(frames), recentFrameMs.size());
  if (count == 0) return 0;
  double sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += recentFrameMs[i];
  return sum / static_cast<double>(count);
}

std::string WebApp::TestState() const {
  if (!options.testHook) return "{}";
  nlohmann::json state = {{"frames", frames},
                          {"width", canvas.Width()},
                          {"height", canvas.Height()},
                          {"pixelRatio", canvas.PixelRatio()},
                          {"saves", storage ? storage->SyncCount() : 0},
                          {"frameMs", AverageFrameMs()},
                          {"unsaved", storage && storage->HasUnsavedChanges()}};
  if (!session) return state.dump();
  GameStateSystem* states = Vorn::GetSystem<GameStateSystem>();
  const LevelSystem* levels = Vorn::GetSystem<LevelSystem>();
  const StarSystem* stars = Vorn::GetSystem<StarSystem>();
  state["ready"] = states != nullptr && states->IsGameReady();
  state["splash"] = engine::SceneManager::FindObjectOfType<GameOpenLoading>() != nullptr;
  state["level"] = levels != nullptr ? levels->HighestLevelNumber() : 0;
  state["stars"] = stars != nullptr ? stars->StarCount() : 0;
  const Board* board = engine::SceneManager::FindObjectOfType<Board>();
  if (board == nullptr) return state.dump();
  state["levelId"] = board->LevelId();
  if (board->Onboarding()) state["onboarding"] = *board->Onboarding();
  // Each car with its movement state, where it is and faces in the world, and a drag in CSS pixels
  // from the canvas's top-left: from the car's centre two units along its facing, the swipe the
  // onboarding hand shows.
  engine::Camera* camera = Vorn::GetSystem<CameraSystem>()->MainCamera();
  const auto css = [&](const engine::Vec3& world) {
    const engine::Vec3 screen = camera->WorldToScreenPoint(world);
    const engine::Vec2 point = canvas.ToCss({screen.x, screen.y});
    return nlohmann::json::array({point.x, point.y});
  };
  nlohmann::json cars = nlohmann::json::array();
  for (const Vehicle* car : board->Cars()) {
    nlohmann::json entry = {{"id", car->GetGameObject().Name()},
                            {"state", static_cast<int>(car->GetMovementState())}};
    const engine::Transform& transform = car->GetTransform();
    const auto triple = [](const engine::Vec3& v) {
      return nlohmann::json::array({v.x, v.y, v.z});
    };
    entry["position"] = triple(transform.Position());
    entry["forward"] = triple(transform.Forward());
    if (camera != nullptr) {
      entry["from"] = css(transform.Position());
      entry["to"] = css(transform.Position() + transform.Forward() * 2.0f);
    }
    cars.push_back(std::move(entry));
  }
  state["cars"] = std::move(cars);
  return state.dump();
}

}  // namespace vorn::web
