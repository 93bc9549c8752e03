#pragma once
#include <span>
#include <string_view>

namespace vorn::app {

// `vorn shot LEVEL.json --out FILE.png [--moves M1,...] [--at SECONDS] [--size WxH]
// [--window NAME]`: plays the level through the real game as `vorn sim` does (moves wait until
// the board is quiet), then draws one frame with the real renderer, offscreen, and writes it as
// a PNG. Without --at the frame is taken once the moves have played out; with it, that many
// game seconds after the level was ready. --window opens a window by its template's name first
// (and lets it finish appearing), to picture any screen. Returns 0 when the file is written, 1 when
// it can't be drawn or written, 2 for bad input.
int RunShotCommand(std::span<const std::string_view> args);

}  // namespace vorn::app
