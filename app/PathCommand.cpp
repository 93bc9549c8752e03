/*
 * Answers a path query from the command line: the arguments name a JSON grid file and a start
 * cell, and the path found is printed on stdout. RunPathCommand checks the arguments first, then
 * loads the grid through ReadGrid, which hands the file's bytes to ParseGrid, and searches only
 * once the start cell is known to lie inside. A failed step returns an empty optional, and
 * BadInput turns it into one line on stderr and exit code 2.
 */
#include "PathCommand.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "engine/platform/JsonReader.h"
#include "engine/platform/PrintableText.h"
#include "engine/platform/RegularFile.h"
#include "game/core/VornConstants.h"
#include "game/rules/PathSearch.h"

namespace vorn::app {
namespace {

// Checked before the RoadGrid is built, so a file can ask for at most 64 * 64 = 4096 cells.
constexpr int MAX_GRID_SIDE = 64;
constexpr std::size_t MAX_GRID_FILE_BYTES = 1u << 20;

int BadInput(const std::string& message) {
  std::fprintf(stderr, "vorn path: %s\n", engine::PrintableText(message).c_str());
  return 2;
}

// The whole text must be the number: "12x" stops at the x and is refused, as are an empty text, a
// leading space or plus, and a value too large for int.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A whole number that fits an int; anything else (1.5, 4294967301) is refused, not truncated.
std::optional<int> ReadInt(const nlohmann::json& value) {
  // Has to come first: is_number_integer is true for unsigned values too, and reading
  // 18446744073709551615 as int64 would wrap to -1 and pass the range check below.
  if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(n);
  }
  if (!value.is_number_integer()) return std::nullopt;
  const auto n = value.get<std::int64_t>();
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(n);
}

std::optional<GridPos> ReadPair(const nlohmann::json& value) {
  if (!value.is_array() || value.size() != 2) return std::nullopt;
  const auto x = ReadInt(value[0]), y = ReadInt(value[1]);
  if (!x || !y) return std::nullopt;
  return GridPos{*x, *y};
}

}  // namespace

std::optional<RoadGrid> ParseGrid(std::string_view text, const std::string& file,
                                  std::string& error) {
  const auto json = engine::JsonReader::ReadText(text, file, MAX_GRID_FILE_BYTES);
  if (!json) {
    error = json.error;
    return std::nullopt;
  }
  const nlohmann::json& root = *json.value;
  if (!root.is_object() || !root.contains("size")) {
    error = file + ": field 'size': missing";
    return std::nullopt;
  }
  const auto size = ReadPair(root["size"]);
  if (!size || size->x < 1 || size->y < 1 || size->x > MAX_GRID_SIDE || size->y > MAX_GRID_SIDE) {
    error =
        file + ": field 'size': must be [W, H] with 1 <= W, H <= " + std::to_string(MAX_GRID_SIDE);
    return std::nullopt;
  }
  RoadGrid grid(size->x, size->y);
  // Static, so that `blocked` can refer to either list without a copy. The key is looked up only
  // after contains, because operator[] on a const object needs the key to exist.
  static const nlohmann::json NONE = nlohmann::json::array();
  const nlohmann::json& blocked = root.contains("blocked") ? root["blocked"] : NONE;
  if (!blocked.is_array()) {
    error = file + ": field 'blocked': must be a list of [x, y]";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < blocked.size(); ++i) {
    const auto cell = ReadPair(blocked[i]);
    // The pair is tested first, since Contains needs its value. A cell listed twice is just marked
    // again.
    if (!cell || !grid.Contains(*cell)) {
      error = file + ": field 'blocked[" + std::to_string(i) + "]': must be [x, y] inside the grid";
      return std::nullopt;
    }
    grid.SetWalkable(*cell, false);
  }
  return grid;
}

namespace {

std::optional<RoadGrid> ReadGrid(const std::string& file, std::string& error) {
  const engine::FileContents contents = engine::RegularFile::Read(file, MAX_GRID_FILE_BYTES);
  if (!contents) {
    error = contents.error;
    return std::nullopt;
  }
  return ParseGrid(*contents.bytes, file, error);
}

}  // namespace

int RunPathCommand(std::span<const std::string_view> args) {
  std::vector<std::string_view> positional;
  int maxTurns = VornConstants::MAX_TURN_COUNT;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--turns") {
      // As the last argument --turns has no value and fails like a malformed one; given twice, the
      // later value wins.
      const auto turns = i + 1 < args.size() ? ParseInt(args[i + 1]) : std::nullopt;
      if (!turns || *turns < 0) return BadInput("--turns needs a whole number of at least 0");
      maxTurns = *turns;
      ++i;
    } else if (args[i].starts_with("--")) {
      return BadInput("unknown option '" + std::string(args[i]) + "'");
    } else {
      // Only a double dash marks an option, so a start such as -1 gets here, parses as a number
      // and is refused by the Contains check.
      positional.push_back(args[i]);
    }
  }
  if (positional.size() != 3) return BadInput("usage: vorn path GRID.json X Y [--turns N]");
  const auto x = ParseInt(positional[1]);
  const auto y = ParseInt(positional[2]);
  if (!x || !y) return BadInput("X and Y must be whole numbers");
  std::string error;
  const auto grid = ReadGrid(std::string(positional[0]), error);
  if (!grid) return BadInput(error);
  if (!grid->Contains({*x, *y})) return BadInput("the start cell lies outside the grid");

  const auto path = PathSearch::ShortestWithTurnLimit(*grid, {*x, *y}, maxTurns);
  // Finding no path is an answer, not a failure, hence exit code 0.
  if (!path) {
    std::puts("null");
    return 0;
  }
  std::string out = "[";
  // Two cells print as [[2, 3], [2, 4]], and a path of no cells as [].
  for (std::size_t i = 0; i < path->size(); ++i) {
    if (i > 0) out += ", ";
    out += "[" + std::to_string((*path)[i].x) + ", " + std::to_string((*path)[i].y) + "]";
  }
  out += "]";
  std::puts(out.c_str());
  return 0;
}

}  // namespace vorn::app
