// The grid reader of vorn path, and a path search on every grid it accepts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzChecks.h"
#include "PathCommand.h"
#include "game/rules/PathSearch.h"

// The fuzzer calls this once before the first input, so the log's context and filter are already
// set when ParseGrid runs.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vorn::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto grid = vorn::app::ParseGrid(text, "grid.json", error);
  if (!grid) {
    vorn::fuzz::Require(!error.empty(), "a refusal says why");
    return 0;
  }
  // The search starts in the middle of the last row: a grid 5 wide and 7 high gives x = 2, y = 6.
  const vorn::GridPos start{grid->Width() / 2, grid->Height() - 1};
  // The turn limit, 0 to 8, comes from the input's length, so the same bytes always repeat the
  // same search: 20 bytes give 2.
  const auto path =
      vorn::PathSearch::ShortestWithTurnLimit(*grid, start, static_cast<int>(size % 9));
  // Finding no path is a valid result; only a path that was found is checked.
  if (path) vorn::fuzz::Require(!path->empty() && path->back().y == 0, "a path ends in row 0");
  return 0;
}
