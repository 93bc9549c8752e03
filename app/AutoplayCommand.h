#pragma once
#include <span>
#include <string_view>

namespace vorn::app {

// `vorn autoplay [--levels N] [--data-dir DIR] [--window]`: plays the real game from the save in
// DIR as a player would (main menu, PLAY, the level, the won window, NEXT) with the solver's
// moves as injected touches; prints "level N: won, stars S, T s, rating R, gold G" per level. The progress is
// saved as a player's. Exit 0 when every level played was won, 1 otherwise, 2 for bad usage.
int RunAutoplayCommand(std::span<const std::string_view> args);

}  // namespace vorn::app
