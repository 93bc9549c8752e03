#include "SimCommand.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "LevelSession.h"
#include "SimMoves.h"
#include "SimRunner.h"
#include "game/gameplay/LevelLayoutReader.h"

namespace vorn::app {
namespace {

int BadInput(const std::string& message) {
  std::fprintf(stderr, "vorn sim: %s\n", message.c_str());
  return 2;
}

std::optional<float> ParseSeconds(std::string_view text) {
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !(value > 0)) return std::nullopt;
  return value;
}

int Play(const std::filesystem::path& level, const LevelLayout& layout, std::vector<SimMove> moves,
         std::optional<float> gap) {
  const LevelSession session(level);
  if (session.GetBoard() == nullptr) {
    std::fprintf(stderr, "vorn sim: the level never became ready to play\n");
    return 1;
  }
  SimRunner runner(*session.GetBoard(), layout, std::move(moves), gap, stdout);
  return runner.Run() == SimRunner::Result::Incomplete ? 1 : 0;
}

}  // namespace

int RunSimCommand(std::span<const std::string_view> args) {
  std::optional<std::string_view> levelPath, movesText;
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
  std::string error;
  auto moves = ParseSimMoves(*movesText, *layout.value, error);
  if (!moves) return BadInput(error);
  return Play(std::filesystem::absolute(std::filesystem::path(*levelPath)), *layout.value,
              std::move(*moves), gap);
}

}  // namespace vorn::app
