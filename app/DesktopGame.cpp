/*
 * Runs the game inside an SDL window: events in, one engine step, then a wait until the next frame
 * is due. The constructor sets the screen, starts the session and then attaches renderer and
 * sound, either of which may fail without stopping the game. Step drains the events through
 * Dispatch, which feeds pointer, haptics and lifecycle; the lifecycle's paused and quit states
 * then decide whether a frame is run at all. Window, screen size and pacing are kept in step by
 * UpdateScreen on a resize and UpdatePacing after a frame.
 */
#include "DesktopGame.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "GameSession.h"
#include "engine/audio/Audio.h"
#include "engine/gl/GlRenderer.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/ui/Screen.h"

namespace vorn::app {
namespace {

using Clock = engine::FramePacer::Clock;

// While minimised the loop sleeps in the event queue; it still looks up this often, so a quit
// signal is never kept waiting long.
constexpr int PAUSED_WAIT_MS = 250;

}  // namespace

std::unique_ptr<DesktopGame> DesktopGame::Open(const DesktopOptions& options, std::string& error) {
  auto window = engine::GlWindow::Open({.size = options.window}, error);
  if (window == nullptr) return nullptr;
  // The constructor is private, which std::make_unique cannot reach, hence the plain new.
  return std::unique_ptr<DesktopGame>(new DesktopGame(std::move(window), options));
}

DesktopGame::DesktopGame(std::unique_ptr<engine::GlWindow> opened, const DesktopOptions& chosen)
    : window(std::move(opened)), options(chosen) {
  // Must come before the session, since the game lays itself out on the screen size set here.
  UpdateScreen();
  session.emplace();
  StartRenderer();
  std::string audioError;
  if (auto audio = engine::SdlAudioBackend::Open(audioError)) {
    engine::Audio::SetBackend(std::move(audio));
  } else {
    engine::Log::Warning("No sound device ({}); playing silently", audioError);
  }
  // Taken last, so the time spent loading is not counted in the first frame's delta.
  lastFrame = Clock::now();
}

// However the loop ended, the game leaves as it does on a close: background (save), then quit.
// The renderer and the sound device go with the window (the renderer needs its GL context); the
// run, and the game in it, may outlive them.
DesktopGame::~DesktopGame() {
  Quit();
  engine::RenderSystem::SetRenderer(nullptr);
  engine::Audio::SetBackend(nullptr);
}

int DesktopGame::Run() {
  if (!session->HasPlayableLevel()) return 1;
  while (Step()) {
  }
  return 0;
}

bool DesktopGame::Step() {
  SDL_Event event;
  // When paused this sleeps until an event or the timeout; the loop after it then drains whatever
  // else is queued.
  if (lifecycle.Paused() && SDL_WaitEventTimeout(&event, PAUSED_WAIT_MS) != 0) Dispatch(event);
  while (!lifecycle.QuitRequested() && SDL_PollEvent(&event) != 0) Dispatch(event);
  if (lifecycle.QuitRequested()) return false;
  if (lifecycle.Paused()) {
    // Time in the background is not game time.
    lastFrame = Clock::now();
    // The pacer's schedule would otherwise still date from before the pause.
    if (pacer) pacer->Restart();
    return true;
  }
  Frame();
  session->ReportWhenReady();
  if (options.frames && framesRun >= *options.frames) {
    Quit();
    return false;
  }
  // Creates the pacer on the first pass, so it must precede the use of pacer below.
  UpdatePacing();
  // The renderer may skip an unchanged frame, and then no swap has held the loop back; the pacer
  // has to know in order to choose the wait.
  const bool presented = glRenderer == nullptr || glRenderer->LastFrameDrawn();
  std::this_thread::sleep_for(pacer->WaitAfterFrame(Clock::now(), presented));
  return true;
}

void DesktopGame::Quit() {
  // A made-up quit event takes the same path through the lifecycle as the player closing the
  // window.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  lifecycle.Handle(quit);
}

void DesktopGame::StartRenderer() {
  engine::GlRenderer::Options renderOptions;
  renderOptions.present = [this] { window->Swap(); };
  std::string error;
  auto renderer =
      engine::GlRenderer::Create([this](const char* name) { return window->ProcAddress(name); },
                                 std::move(renderOptions), error);
  if (renderer == nullptr) {
    engine::Log::Error("Cannot draw in the window ({}); it stays blank", error);
    return;
  }
  engine::Log::Info("Drawing with {}, {}x multisampling", renderer->Description(),
                    window->Samples());
  renderer->SetSkipUnchanged(true);
  // Taken before the move below, which gives the ownership to the render system.
  glRenderer = renderer.get();
  engine::RenderSystem::SetRenderer(std::move(renderer));
  rendererPresents = true;
}

void DesktopGame::Frame() {
  const Clock::time_point now = Clock::now();
  const float delta = std::chrono::duration<float>(now - lastFrame).count();
  lastFrame = now;
  engine::FrameLoop::Step(delta);
  // Without a renderer nothing else calls Swap, so the blank window is presented here.
  if (!rendererPresents) window->Swap();
  if (++framesRun == 1) {
    std::puts("vorn: first frame presented");
    std::fflush(stdout);
    lifecycle.Start();
  }
}

void DesktopGame::Dispatch(const SDL_Event& event) {
  // An event claimed by the pointer or the haptics stops here; window events handled below still
  // go on to the lifecycle.
  if (pointer.Handle(event) || haptics.Handle(event)) return;
  if (event.type == SDL_WINDOWEVENT) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        UpdateScreen();
        break;
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_RESTORED:
        // What the window showed may be gone: draw the next frame even if nothing changed.
        if (glRenderer != nullptr) glRenderer->Invalidate();
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN:
        // A release that happens outside the window may never arrive, which would leave a touch
        // held down.
        pointer.ReleaseAll();
        break;
      default:
        break;
    }
  }
  lifecycle.Handle(event);
}

void DesktopGame::UpdateScreen() {
  const engine::PixelSize size = window->WindowSize();
  const engine::PixelSize drawable = window->DrawableSize();
  pointer.SetWindowSize(size, drawable);
  // Drawable pixels per window unit: 1080 over 540 gives 2, so 96 dpi becomes 192. A window of
  // zero width falls back to 1.
  const float density = size.width > 0 ? static_cast<float>(drawable.width) / size.width : 1.0f;
  if (const float dpi = window->Dpi(); dpi > 0) engine::Screen::SetDpi(dpi * density);
  if (options.safeArea) {
    // The simulated notch keeps its share of the window.
    const float sx = static_cast<float>(drawable.width) / options.window.width;
    const float sy = static_cast<float>(drawable.height) / options.window.height;
    // The area was given for the requested window size. With 540x960 requested and 1080x1920
    // drawable, (0, 48, 540, 912) becomes (0, 96, 1080, 1824).
    const engine::Rect& area = *options.safeArea;
    engine::Screen::SetSafeArea({area.x * sx, area.y * sy, area.width * sx, area.height * sy});
  }
  engine::Screen::SetSize(drawable.width, drawable.height);
}

void DesktopGame::UpdatePacing() {
  const int rate = engine::Application::TargetFrameRate();
  // The swap interval and the log line are touched only when the target rate changes, not on each
  // frame.
  if (pacer && rate == pacedFrameRate) return;
  pacedFrameRate = rate;
  pacer.emplace(rate, window->RefreshRate());
  // The driver may refuse the interval, so the pacer is told what was really set before it is
  // asked how it paces.
  pacer->SetVsyncActive(window->SetSwapInterval(pacer->SwapInterval()));
  if (pacer->PacedBySwap()) {
    engine::Log::Info("{} frames a second, paced by the display's refresh", rate);
  } else {
    engine::Log::Info("{} frames a second, paced by sleeping", rate);
  }
}

}  // namespace vorn::app
