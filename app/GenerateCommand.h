#pragma once
#include <span>
#include <string_view>

namespace vorn::app {

// `vorn generate RECIPE.json --seed S [--count N] [--id ID] [--out DIR]`: tries candidates
// from seed S on (S, S + 1, ...), on every core, and keeps the first N (in seed order) that
// the solver wins and whose difficulty hits the recipe's target. Each kept level is written to
// DIR/ID.json (ID-2.json, ... after the first) or, without --out, printed; a line per kept
// level names its seed, so `--seed` that seed makes the same level first. Exit 0 when N were
// kept, 1 when the tries ran out first, 2 bad input.
int RunGenerateCommand(std::span<const std::string_view> args);

}  // namespace vorn::app
