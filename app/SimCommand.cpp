/*
 * Checks a level and a list of moves, plays them without a picture and turns the outcome into an
 * exit code. Parsing needs the level layout first, because the moves are checked against its cars
 * and pipes. PlayLevelFile does the playing and writes events to stdout, while complaints about
 * the input go to stderr.
 */
#include "SimCommand.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "InterruptSignals.h"
#include "SimMoves.h"
#include "SimPlay.h"
#include "SimRunner.h"
#include "engine/platform/PrintableText.h"
#include "game/gameplay/LevelLayoutReader.h"

namespace vorn::app {
namespace {

int BadInput(const std::string& message) {
  std::fprintf(stderr, "vorn sim: %s\n", engine::PrintableText(message).c_str());
  return 2;
}

std::optional<float> ParseSeconds(std::string_view text) {
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The negated test refuses nan as well as zero and negative numbers.
  if (error != std::errc() || end != text.data() + text.size() || !(value > 0)) return std::nullopt;
  return value;
}

}  // namespace

int RunSimCommand(std::span<const std::string_view> args) {
  std::optional<std::string_view> levelPath, movesText;
  // Left empty, each move waits for a quiet board. With a value, the n-th move (from 0) starts no
  // earlier than n times the gap, quiet or not: a gap of 2 allows moves from 0, 2 and 4 seconds.
  std::optional<float> gap;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--moves" || arg == "--gap") {
      if (i + 1 >= args.size()) return BadInput(std::string(arg) + " needs a value");
      const std::string_view value = args[++i];
      if (arg == "--moves") {
        movesText = value;
      } else if (!(gap = ParseSeconds(value))) {
        return BadInput("--gap needs a number of seconds above 0, not '" + std::string(value) +
                        "'");
      }
    } else if (arg.starts_with("--") || levelPath) {
      return BadInput("unexpected '" + std::string(arg) +
                      "' (usage: vorn sim LEVEL.json --moves M1,M2,... [--gap SECONDS])");
    } else {
      levelPath = arg;
    }
  }
  if (!levelPath || !movesText)
    return BadInput("usage: vorn sim LEVEL.json --moves M1,M2,... [--gap SECONDS]");
  const auto layout = LevelLayoutReader::ReadFile(std::filesystem::path(*levelPath));
  if (!layout) return BadInput(layout.error);
  // Its controller spawns no board, so there would be nothing to play.
  if (layout.value->controller == "BonusLevelController")
    return BadInput(std::string(*levelPath) +
                    ": a BonusLevelController level has no board to play");
  std::string error;
  auto moves = ParseSimMoves(*movesText, *layout.value, error);
  if (!moves) return BadInput(error);
  // A signal ends the run at the next frame; the scratch folder is gone before the signal is
  // raised again.
  InterruptSignals interrupts;
  std::optional<SimRunner::Result> result;
  try {
    result = PlayLevelFile(std::filesystem::absolute(std::filesystem::path(*levelPath)),
                           *layout.value, std::move(*moves), gap, stdout);
  } catch (const std::runtime_error& failure) {
    return BadInput(failure.what());
  }
  // PlayLevelFile has returned by now, so its session is already destroyed.
  interrupts.RaiseAgain();
  // No result (the level never became ready) and Incomplete both give 1; a failed level still
  // gives 0, since it did reach an end.
  return result && *result != SimRunner::Result::Incomplete ? 0 : 1;
}

}  // namespace vorn::app
