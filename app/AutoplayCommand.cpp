/*
 * Reads the autoplay arguments, then lets one Autoplayer play the game until it reports that it is
 * done. Two loops can drive it, and both put BeforeFrame and AfterFrame around each frame:
 * PlayHeadless steps the frame loop itself at a fixed 1/60 s, while the windowed loop lets
 * DesktopGame step. If the window can't open, the same player goes to the headless loop.
 */
#include "AutoplayCommand.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

#include "Autoplayer.h"
#include "DesktopGame.h"
#include "GameSession.h"
#include "InterruptSignals.h"
#include "PlayerData.h"
#include "engine/loop/FrameLoop.h"
#include "engine/runtime/Runtime.h"

namespace vorn::app {
namespace {

constexpr const char* USAGE = "usage: vorn autoplay [--levels N] [--data-dir DIR] [--window]";
constexpr float FRAME = 1.0f / 60.0f;

int BadUsage(const std::string& message) {
  std::fprintf(stderr, "vorn autoplay: %s\n", message.c_str());
  return 2;
}

// A signal is looked at only between frames, so the frame in progress and the player's AfterFrame
// always complete first.
int PlayHeadless(Autoplayer& player) {
  GameSession session;
  if (!session.HasPlayableLevel()) return 1;
  do {
    player.BeforeFrame();
    engine::FrameLoop::Step(FRAME);
  } while (player.AfterFrame() && InterruptSignals::Received() == 0);
  return player.ExitCode();
}

}  // namespace

int RunAutoplayCommand(std::span<const std::string_view> args) {
  std::optional<int> levels;
  std::optional<std::string> dataDir;
  bool window = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--window") {
      window = true;
    } else if (arg == "--levels" || arg == "--data-dir") {
      if (i + 1 >= args.size()) return BadUsage(std::string(arg) + " needs a value");
      // Taking the value here moves the index past it, so `--levels --window` reads "--window" as
      // the number and is refused.
      const std::string_view value = args[++i];
      if (arg == "--data-dir") {
        if (value.empty()) return BadUsage("--data-dir needs a folder");
        dataDir = std::string(value);
        continue;
      }
      int count = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
      // The end check refuses trailing text such as "3x", where from_chars alone would report 3;
      // "0" and "-2" parse but fall to the last test.
      if (error != std::errc() || end != value.data() + value.size() || count < 1)
        return BadUsage("--levels needs a number of levels above 0, not '" + std::string(value) +
                        "'");
      levels = count;
    } else {
      return BadUsage("unexpected '" + std::string(arg) + "' (" + USAGE + ")");
    }
  }
  // The run everything below belongs to: data folder, services, window and game.
  const engine::Runtime runtime;
  std::string error;
  const auto data = PlayerData::Open(dataDir, error);
  if (!data) return BadUsage(error);
  Autoplayer player(levels, stdout);
  if (!window) return PlayHeadless(player);
  auto game = DesktopGame::Open(DesktopOptions{}, error);
  if (game == nullptr) {
    std::printf("vorn autoplay: %s; playing headless\n", error.c_str());
    std::fflush(stdout);
    return PlayHeadless(player);
  }
  do {
    player.BeforeFrame();
  } while (game->Step() && player.AfterFrame());
  return player.ExitCode();
}

}  // namespace vorn::app
