/*
 * Turns the text of --moves into a list of SimMove, reading left to right and stopping at the
 * first bad entry. Each entry is tried as a booster name first and then as a car id with a
 * direction sign, which NamesACar checks against the level's cars and pipe queues.
 */
#include "SimMoves.h"

#include <charconv>
#include <utility>

namespace vorn::app {
namespace {

constexpr std::pair<std::string_view, SimMove::Booster> BOOSTERS[] = {
    {"undo", SimMove::Booster::Undo},
    {"hint", SimMove::Booster::Hint},
    {"slot", SimMove::Booster::Slot},
};

std::optional<SimMove::Booster> BoosterNamed(std::string_view name) {
  for (const auto& [text, booster] : BOOSTERS)
    if (text == name) return booster;
  return std::nullopt;
}

bool NamesACar(std::string_view id, const LevelLayout& level) {
  for (const CarLayout& car : level.cars)
    if (car.id == id) return true;
  // "<pipe>.<k>": the k-th car (from 1) of a pipe whose queue is that long.
  const std::size_t dot = id.rfind('.');
  // The last dot is the one that counts, so a pipe id may hold dots itself: "a.b.2" is car 2 of
  // pipe "a.b".
  if (dot == std::string_view::npos) return false;
  int k = 0;
  const std::string_view number = id.substr(dot + 1);
  const auto [end, failure] = std::from_chars(number.data(), number.data() + number.size(), k);
  if (failure != std::errc() || end != number.data() + number.size() || k < 1) return false;
  // The first pipe with this id decides: with three cars queued, k = 3 is accepted and k = 4
  // refused.
  for (const PipeLayout& pipe : level.pipes)
    if (pipe.id == id.substr(0, dot)) return k <= static_cast<int>(pipe.queue.size());
  return false;
}

}  // namespace

std::optional<std::vector<SimMove>> ParseSimMoves(std::string_view text, const LevelLayout& level,
                                                  std::string& error) {
  std::vector<SimMove> moves;
  if (text.empty()) {
    error = "--moves needs at least one move";
    return std::nullopt;
  }
  // Every comma separates two moves: an empty one before, between or after them is refused.
  for (bool more = true; more;) {
    // Without a comma substr takes all that is left. After "c1+," the loop runs once more on an
    // empty text, which the length check below refuses.
    const std::size_t comma = text.find(',');
    const std::string_view move = text.substr(0, comma);
    more = comma != std::string_view::npos;
    if (more) text.remove_prefix(comma + 1);
    if (const std::optional<SimMove::Booster> booster = BoosterNamed(move)) {
      moves.push_back({"", true, *booster});
      continue;
    }
    if (move.size() < 2 || (move.back() != '+' && move.back() != '-')) {
      error = "move '" + std::string(move) +
              "' must be a car id followed by + or -, undo, hint or slot";
      return std::nullopt;
    }
    const std::string_view id = move.substr(0, move.size() - 1);
    if (!NamesACar(id, level)) {
      error = "move '" + std::string(move) + "': no car or pipe car '" + std::string(id) +
              "' in the level";
      return std::nullopt;
    }
    // The booster stays None, which marks the move as a drag.
    moves.push_back({std::string(id), move.back() == '+'});
  }
  return moves;
}

}  // namespace vorn::app
