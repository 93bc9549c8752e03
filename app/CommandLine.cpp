/*
 * Turns the command line into one of the program's commands or into a game session, and gives back
 * the exit code. Run looks at the first argument: a tool command takes over with the remaining
 * arguments, while anything else is read left to right into Options and passed to Play. Play sets
 * up the engine run and the data folder, then opens the desktop game, or plays headless when asked
 * to or when no window opens. The parse helpers return an empty optional for bad text, which Run
 * turns into a usage error with code 2.
 */
#include "CommandLine.h"

#include "AutoplayCommand.h"

#include "DesktopGame.h"
#include "GameSession.h"
#include "GenerateCommand.h"
#include "PathCommand.h"
#include "PlayerData.h"
#include "ShotCommand.h"
#include "SimCommand.h"
#include "SoakCommand.h"
#include "SolveCommand.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/platform/PrintableText.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Screen.h"
#include "game/scenes/GameScenes.h"

namespace vorn::app {
namespace {

// The defaults quoted here are kept by hand: 600 frames comes from DEFAULT_HEADLESS_FRAMES and
// 540x960 from DesktopOptions. Change both places together.
constexpr const char* USAGE =
    "usage: vorn [options] [command]\n"
    "\n"
    "commands:\n"
    "  play                 start the game in a window (the default); without a display it\n"
    "                       runs headless\n"
    "  path GRID.json X Y [--turns N]\n"
    "                       print the road path from cell (X, Y) to the exit row as\n"
    "                       [[x, y], ...] or null; GRID.json is\n"
    "                       {\"size\": [W, H], \"blocked\": [[x, y], ...]}; N defaults to 5\n"
    "  sim LEVEL.json --moves M1,M2,... [--gap SECONDS]\n"
    "                       play a level headless through the real game: each move drags a\n"
    "                       car towards its front (ID+) or back (ID-); the k-th car of pipe P\n"
    "                       is P.k. Without --gap a move waits until its car is free and\n"
    "                       nothing drives or merges. Prints one JSON line per event and a\n"
    "                       result line; exit 0 won or failed, 1 incomplete, 2 bad input\n"
    "  shot LEVEL.json --out FILE.png [--moves M1,...] [--at SECONDS] [--size WxH]\n"
    "       [--window NAME]\n"
    "                       draw one frame of the level, after those moves (as sim plays\n"
    "                       them) or that many seconds after it was ready, into a PNG with\n"
    "                       no visible window; WxH defaults to 540x960; NAME opens a window\n"
    "                       (e.g. MainMenuWindow) over it first\n"
    "  solve LEVEL.json [--budget STATES]\n"
    "                       print a shortest winning line in sim's move syntax (or none, or\n"
    "                       budget when the search stopped first) and the states explored;\n"
    "                       the line is replayed in the game. Exit 0 solved, 1 none or\n"
    "                       budget, 2 bad input\n"
    "  check [--budget STATES] [--seconds SECONDS] LEVEL.json...\n"
    "                       check, solve, measure and replay each level; one table row per\n"
    "                       level; exit 1 when any level fails\n"
    "  generate RECIPE.json --seed S [--count N] [--id ID] [--out DIR]\n"
    "                       make levels from a recipe: candidates from seed S on, solved and\n"
    "                       measured on every core; keep the first N on the recipe's\n"
    "                       difficulty target, as DIR/ID.json or printed, with their seeds\n"
    "  autoplay [--levels N] [--data-dir DIR] [--window]\n"
    "                       play the real game from the save in DIR (main menu, PLAY, each\n"
    "                       level by the solver's line as touches, NEXT); prints 'level N:\n"
    "                       won, stars S, T s, rating R, gold G' per level and saves the\n"
    "                       progress (gold and ratings included); --window\n"
    "                       shows it in the desktop window. Exit 0 when every level was won\n"
    "  soak [--plays N] [--seed S]\n"
    "                       play the shipped levels N times (default 300) headless, winning\n"
    "                       and losing, with trips to the background; print error lines,\n"
    "                       live counts that drift and memory growth; exit 1 on any\n"
    "  help                 show this text\n"
    "\n"
    "options:\n"
    "  --data-dir DIR       keep the save file and settings in DIR\n"
    "  --headless           run without a window, sound or input devices\n"
    "  --frames N           stop after N frames (headless default: 600, ten seconds of play;\n"
    "                       in a window: until the window is closed)\n"
    "  --window WxH         window size (default: 540x960); the window can be resized\n"
    "  --screen WxH         headless screen size in pixels (default: 1080x1920)\n"
    "  --safe-area X,Y,W,H  safe area in screen pixels from the bottom-left, to simulate a\n"
    "                       notch or a gesture bar (default: the whole screen); in a window it\n"
    "                       keeps its share of the window as it is resized\n"
    "  -h, --help           show this text\n"
    "\n"
    "exit codes: 0 success, 1 no level could be loaded, 2 bad usage or bad input (also: the\n"
    "data folder is in use by another running game)\n";

// A fixed step, so a headless run covers the same game time on a fast or a slow machine: 600
// frames of 1/60 s are ten seconds.
constexpr float HEADLESS_DELTA = 1.0f / 60.0f;
constexpr int DEFAULT_HEADLESS_FRAMES = 600;

// An empty optional means the option was not given, which leaves the choice of default to the code
// that uses it. A repeated option overwrites the earlier value.
struct Options {
  bool headless = false;
  std::optional<int> frames;
  std::optional<std::string> dataDir;
  std::optional<std::vector<int>> screen;    // width, height
  std::optional<std::vector<int>> window;    // width, height
  std::optional<std::vector<int>> safeArea;  // x, y, width, height
};

// Returns the exit code so that callers can report and leave in one statement. Text taken from the
// user goes through PrintableText before it is put in the message.
int UsageError(const std::string& message) {
  std::fprintf(stderr, "vorn: %s\n(try 'vorn --help')\n", message.c_str());
  return 2;
}

// The whole text must be digits: from_chars skips no leading space and takes no plus sign, and the
// end check refuses a tail as in "12px". Empty text, a negative number or one too large for int
// also gives nothing.
std::optional<int> ParseCount(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// `count` whole numbers 0 or more, separated by `separator`.
std::optional<std::vector<int>> ParseList(std::string_view text, char separator,
                                          std::size_t count) {
  std::vector<int> values;
  while (values.size() < count) {
    // All but the last number end at the next separator; the last takes the rest of the text. For
    // "540x960" the first pass reads 540 and drops four characters, and the second reads 960.
    // "540" alone fails for want of a separator, and "1x2x3" fails because its last part is "2x3".
    const std::size_t end = values.size() + 1 < count ? text.find(separator) : text.size();
    if (end == std::string_view::npos) return std::nullopt;
    const auto value = ParseCount(text.substr(0, end));
    if (!value) return std::nullopt;
    values.push_back(*value);
    // After the last number end + 1 is one past the text, and remove_prefix must not be asked for
    // more than there is.
    text.remove_prefix(std::min(text.size(), end + 1));
  }
  return values;
}

std::optional<engine::Rect> SafeAreaOf(const Options& options) {
  // When present the list has exactly four numbers, as ParseList was asked for four, so the
  // indexing below holds.
  if (!options.safeArea) return std::nullopt;
  const std::vector<int>& a = *options.safeArea;
  return engine::Rect{static_cast<float>(a[0]), static_cast<float>(a[1]), static_cast<float>(a[2]),
                      static_cast<float>(a[3])};
}

int PlayHeadless(const Options& options) {
  // Size and safe area are set before the session exists, because the game starts on whatever
  // screen it finds.
  if (options.screen) engine::Screen::SetSize((*options.screen)[0], (*options.screen)[1]);
  if (const auto area = SafeAreaOf(options)) engine::Screen::SetSafeArea(*area);
  const int frames = options.frames.value_or(DEFAULT_HEADLESS_FRAMES);
  {
    // The inner block ends the session, and so sends its quit hooks, before the closing line is
    // printed.
    GameSession session;
    // Leaving here still runs the session's destructor, but no frame is stepped and the summary
    // line is not printed.
    if (!session.HasPlayableLevel()) return 1;
    for (int frame = 0; frame < frames; ++frame) {
      engine::FrameLoop::Step(HEADLESS_DELTA);
      session.ReportWhenReady();
    }
  }
  std::printf("vorn: ran %d frames headless\n", frames);
  return 0;
}

int Play(const Options& options) {
  // The run everything below belongs to: data folder, services, window and game.
  const engine::Runtime runtime;
  std::string lockError;
  // Held until Play returns, so it outlives the session in both modes. Being declared after the
  // runtime, it is also released before it.
  const auto data = PlayerData::Open(options.dataDir, lockError);
  if (!data) {
    // The reason names the data folder as given.
    std::fprintf(stderr, "vorn: %s\n", engine::PrintableText(lockError).c_str());
    return 2;
  }
  if (options.headless) return PlayHeadless(options);
  DesktopOptions desktop;
  // The screen option is not passed on here; it applies to headless play, while a window takes its
  // size from the window option.
  if (options.window) desktop.window = {(*options.window)[0], (*options.window)[1]};
  desktop.safeArea = SafeAreaOf(options);
  desktop.frames = options.frames;
  std::string error;
  // The game is destroyed as this statement returns, while the data folder and the runtime are
  // still alive.
  if (auto game = DesktopGame::Open(desktop, error)) return game->Run();
  // No window is not an error: the same options are played headless. Without a frame count that
  // run ends after the headless default instead of going on until a player quits.
  std::printf("vorn: %s; running headless\n", error.c_str());
  std::fflush(stdout);
  return PlayHeadless(options);
}

}  // namespace

int Run(int argc, char** argv) {
  // Skips the program name. The views point into argv, which stays valid for the whole process.
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  // Tool commands are recognised as the first argument only, and they parse their own options from
  // what follows. With "--headless sim" the loop below is reached instead and refuses "sim" as
  // unknown.
  if (!args.empty() && args[0] == "path") return RunPathCommand(std::span(args).subspan(1));
  if (!args.empty() && args[0] == "soak") return RunSoakCommand(std::span(args).subspan(1));
  if (!args.empty() && args[0] == "sim") return RunSimCommand(std::span(args).subspan(1));
  if (!args.empty() && args[0] == "shot") return RunShotCommand(std::span(args).subspan(1));
  if (!args.empty() && args[0] == "solve") return RunSolveCommand(std::span(args).subspan(1));
  if (!args.empty() && args[0] == "check") return RunCheckCommand(std::span(args).subspan(1));
  if (!args.empty() && args[0] == "generate") return RunGenerateCommand(std::span(args).subspan(1));
  if (!args.empty() && args[0] == "autoplay") return RunAutoplayCommand(std::span(args).subspan(1));
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // Arguments are judged in order, so a bad option before the help flag is reported as an error
    // and help is not shown.
    if (arg == "-h" || arg == "--help" || arg == "help") {
      std::fputs(USAGE, stdout);
      return 0;
    }
    if (arg == "--data-dir" || arg == "--frames") {
      if (i + 1 >= args.size()) return UsageError(std::string(arg) + " needs a value");
      // Advances past the value, so the loop does not read it again as an option.
      const std::string_view value = args[++i];
      if (arg == "--data-dir") {
        // An empty folder name is refused here, before it can reach the code that opens the data
        // folder.
        if (value.empty()) return UsageError("--data-dir needs a folder, not an empty text");
        options.dataDir = std::string(value);
      } else if (auto count = ParseCount(value)) {
        options.frames = *count;
      } else {
        return UsageError("--frames needs a whole number, not '" + engine::PrintableText(value) +
                          "'");
      }
      continue;
    }
    if (arg == "--screen" || arg == "--window" || arg == "--safe-area") {
      if (i + 1 >= args.size()) return UsageError(std::string(arg) + " needs a value");
      const std::string_view value = args[++i];
      if (arg != "--safe-area") {
        // Both sizes share one syntax, so the reference picks the field to fill and the check
        // below serves the two.
        auto& size = arg == "--screen" ? options.screen : options.window;
        size = ParseList(value, 'x', 2);
        // ParseCount accepts 0, but a size needs both sides above it: "0x960" is refused.
        if (!size || (*size)[0] == 0 || (*size)[1] == 0)
          return UsageError(std::string(arg) + " needs WIDTHxHEIGHT in pixels, not '" +
                            engine::PrintableText(value) + "'");
      } else {
        // Zeros pass here, unlike in a size: in "0,100,1080,1720" the area starts at the left
        // edge.
        options.safeArea = ParseList(value, ',', 4);
        if (!options.safeArea)
          return UsageError("--safe-area needs X,Y,WIDTH,HEIGHT in pixels, not '" +
                            engine::PrintableText(value) + "'");
      }
      continue;
    }
    if (arg == "--headless") {
      options.headless = true;
      continue;
    }
    // Playing is what happens anyway, so the word is skipped wherever it stands and options may
    // come before or after it.
    if (arg == "play") continue;
    return UsageError("unknown option or command '" + engine::PrintableText(arg) + "'");
  }
  return Play(options);
}

}  // namespace vorn::app
