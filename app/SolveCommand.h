#pragma once
#include <span>
#include <string_view>

namespace vorn::app {

// `vorn solve LEVEL.json [--budget N]`: prints a shortest winning line in vorn sim's move
// syntax (or none, or budget), then the states explored and the time. The line is replayed in
// the real game, which must win with it. Exit 0 solved, 1 none or budget (or a line the game
// does not win with), 2 bad input.
int RunSolveCommand(std::span<const std::string_view> args);

// `vorn check FILE...`: one table row per level file (see LevelCheck); exit 1 when any fails,
// 2 for bad usage.
int RunCheckCommand(std::span<const std::string_view> args);

}  // namespace vorn::app
