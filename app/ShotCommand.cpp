/*
 * Turns a level file into a PNG of the running game. The arguments, the level and its moves are
 * all checked before anything is drawn; then a FrameShooter is opened, a LevelSession loads the
 * level, a SimRunner plays the moves, and a window may be opened on top before the frame is taken.
 * These steps act on the same live game, so their order decides what the picture shows.
 */
#include "ShotCommand.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "FrameShooter.h"
#include "LevelSession.h"
#include "SimMoves.h"
#include "SimRunner.h"
#include "engine/gl/PngFile.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/PrintableText.h"
#include "engine/scene/Template.h"
#include "game/core/Vorn.h"
#include "game/gameplay/LevelLayoutReader.h"
#include "game/ui/IWindow.h"
#include "game/ui/PopUpSystem.h"
#include "game/ui/WindowSystem.h"

namespace vorn::app {
namespace {

constexpr const char* USAGE =
    "usage: vorn shot LEVEL.json --out FILE.png [--moves M1,...] [--gap SECONDS] [--at SECONDS] "
    "[--size WxH] [--window NAME]";
constexpr float FRAME = 1.0f / 60.0f;
// Long enough for a window's appear animation to finish.
constexpr int WINDOW_SETTLE_FRAMES = 60;
constexpr int DEFAULT_WIDTH = 540;
constexpr int DEFAULT_HEIGHT = 960;
constexpr int MAX_SIDE = 8192;

int BadInput(const std::string& message) {
  std::fprintf(stderr, "vorn shot: %s\n", message.c_str());
  return 2;
}

// Written as !(value >= 0) so that "nan", which from_chars accepts, is refused along with negative
// numbers; "inf" fails the upper limit.
std::optional<double> ParseSeconds(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !(value >= 0) ||
      value > SimRunner::MAX_SECONDS)
    return std::nullopt;
  return value;
}

// Splits at the first x, and both halves must be whole numbers: "540x960" gives 540 and 960, while
// "540x960x2" leaves "x2" unread and "x960" has an empty width, so both are refused.
std::optional<std::pair<int, int>> ParseSize(std::string_view text) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  int w = 0, h = 0;
  const auto [endW, errorW] = std::from_chars(text.data(), text.data() + x, w);
  const auto [endH, errorH] = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
  if (errorW != std::errc() || endW != text.data() + x || errorH != std::errc() ||
      endH != text.data() + text.size() || w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE)
    return std::nullopt;
  return std::pair{w, h};
}

// Shows a `Shown` that `system` makes from its template called `name`; false when it has none.
template <class Shown, class System>
bool OpenFrom(System& system, const std::vector<engine::Template>& templates,
              std::string_view name) {
  for (const engine::Template& source : templates) {
    if (source.Name() != name) continue;
    // The result tells whether a template has the name, so it is true even when Create returns
    // null and nothing appears.
    if (Shown* shown = system.template Create<Shown>(&source)) shown->Appear();
    return true;
  }
  return false;
}

// Opens a window or pop-up by its template's name over whatever shows, as the game would.
bool OpenWindow(std::string_view name) {
  // Windows come before pop-ups, so a name found in both opens the window. A system that isn't
  // there counts as having no such template.
  WindowSystem* windows = Vorn::GetSystem<WindowSystem>();
  if (windows != nullptr && OpenFrom<IWindow>(*windows, windows->windowPrefabs, name)) return true;
  PopUpSystem* popUps = Vorn::GetSystem<PopUpSystem>();
  return popUps != nullptr && OpenFrom<IPopUp>(*popUps, popUps->popupPrefabs, name);
}

}  // namespace

int RunShotCommand(std::span<const std::string_view> args) {
  std::optional<std::string_view> levelPath, out, movesText, windowName;
  std::optional<double> at;
  std::optional<float> gap;
  std::pair<int, int> size{DEFAULT_WIDTH, DEFAULT_HEIGHT};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // These options share one check for a missing value, and the value is skipped with ++i so it
    // is never taken for the level path. A repeated option keeps its last value.
    if (arg == "--out" || arg == "--moves" || arg == "--at" || arg == "--gap" || arg == "--size" ||
        arg == "--window") {
      if (i + 1 >= args.size()) return BadInput(std::string(arg) + " needs a value");
      const std::string_view value = args[++i];
      if (arg == "--out") {
        out = value;
      } else if (arg == "--window") {
        windowName = value;
      } else if (arg == "--moves") {
        movesText = value;
      } else if (arg == "--gap") {
        const std::optional<double> seconds = ParseSeconds(value);
        // ParseSeconds lets 0 through for --at, so the gap needs its own test.
        if (!seconds || !(*seconds > 0))
          return BadInput("--gap needs a number of seconds above 0 up to 600, not '" +
                          engine::PrintableText(value) + "'");
        gap = static_cast<float>(*seconds);
      } else if (arg == "--at") {
        if (!(at = ParseSeconds(value)))
          return BadInput("--at needs a number of seconds from 0 to 600, not '" +
                          engine::PrintableText(value) + "'");
      } else if (const auto parsed = ParseSize(value)) {
        // Only --size can get here, as the branches above have taken the other options.
        size = *parsed;
      } else {
        return BadInput("--size needs WIDTHxHEIGHT in pixels, not '" +
                        engine::PrintableText(value) + "'");
      }
    } else if (arg.starts_with("--") || levelPath) {
      return BadInput("unexpected '" + engine::PrintableText(arg) + "' (" + USAGE + ")");
    } else {
      levelPath = arg;
    }
  }
  if (!levelPath || !out || out->empty()) return BadInput(USAGE);
  // This copy of the layout serves to check the move ids and to tell the runner about cars and
  // pipes; the session loads the level from the path itself.
  const auto layout = LevelLayoutReader::ReadFile(std::filesystem::path(*levelPath));
  if (!layout) return BadInput(layout.error);
  std::vector<SimMove> moves;
  if (movesText) {
    std::string error;
    auto parsed = ParseSimMoves(*movesText, *layout.value, error);
    // The moves are echoed as given.
    if (!parsed) return BadInput(engine::PrintableText(error));
    moves = std::move(*parsed);
  }

  // The window and renderer log through a context; the level's run nests its own above it.
  const engine::Runtime tooling;
  std::string error;
  // Declared before the session, so it is destroyed after it, and both go before `tooling`.
  std::unique_ptr<FrameShooter> shooter = FrameShooter::Open(error);
  if (!shooter) {
    std::fprintf(stderr, "vorn shot: cannot draw: %s\n", error.c_str());
    return 1;
  }
  const LevelSession session(std::filesystem::absolute(std::filesystem::path(*levelPath)), size);
  if (session.GetBoard() == nullptr) {
    std::fprintf(stderr, "vorn shot: the level never became ready to play\n");
    return 1;
  }
  // With neither moves nor --at no runner is made, and the picture shows the level as the session
  // left it. --at alone still needs a runner to let the time pass.
  if (!moves.empty() || at) {
    SimRunner runner(*session.GetBoard(), *layout.value, std::move(moves), gap, nullptr);
    // A won, failed or unfinished level is pictured all the same, so the result is dropped. The
    // null stream above keeps the events off stdout.
    static_cast<void>(runner.Run(at));
  }
  if (windowName) {
    // The templates belong to the running game's systems, so a wrong name is noticed only here,
    // after the moves have been played.
    if (!OpenWindow(*windowName))
      return BadInput("no window template is called '" + engine::PrintableText(*windowName) + "'");
    // These steps advance the game too: 60 frames of 1/60 s put the picture about one second later
    // than --at says.
    for (int frame = 0; frame < WINDOW_SETTLE_FRAMES; ++frame) engine::FrameLoop::Step(FRAME);
  }
  const std::vector<std::uint8_t> pixels = shooter->Shoot();
  const std::string path(*out);
  const std::string shownPath = engine::PrintableText(path);
  // The size comes from the renderer that drew the pixels, and the file is opened by the raw path;
  // only messages use the printable one.
  if (!engine::WritePng(path, shooter->Renderer().Width(), shooter->Renderer().Height(), pixels)) {
    std::fprintf(stderr, "vorn shot: cannot write %s\n", shownPath.c_str());
    return 1;
  }
  std::printf("vorn shot: wrote %s (%dx%d)\n", shownPath.c_str(), shooter->Renderer().Width(),
              shooter->Renderer().Height());
  return 0;
}

}  // namespace vorn::app
