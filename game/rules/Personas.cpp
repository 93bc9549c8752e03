#include "game/rules/Personas.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace vorn::rules {
namespace {

constexpr int WIN = 1000000;
constexpr int LOSS = -1000000;
// Positions a look-ahead evaluates for one drag; beyond it the rest are judged as they stand,
// so a wide board costs a bounded time and the play stays the same for the same seed.
constexpr std::size_t LOOK_AHEAD_BUDGET = 6000;

// A position as a player sees it without looking further: every car gone is progress, every car
// waiting in the bar a risk. A take-out that starts a new colour is worth a little more than a
// bump; a triple much more.
int Judge(const BoardGeometry& board, const PlayState& state) {
  return -10 * state.Remaining(board) - 7 * static_cast<int>(state.bar.size());
}

// How a drag looks to a player who watches the bar only: filling it is worst, then a bump, a
// new colour, a colour already waiting, and best a triple.
int Appeal(const BoardGeometry& board, const PlayState& before, Move move, const PlayState& after) {
  if (after.failed) return -1;
  if (after.Remaining(board) == before.Remaining(board)) return 0;
  if (after.bar.size() < before.bar.size()) return 3;
  const MatchObjectType colour = board.Cars()[static_cast<std::size_t>(move.car)].color;
  return std::any_of(before.bar.begin(), before.bar.end(),
                     [&](const PlayState::BarCar& c) { return c.color == colour; })
             ? 2
             : 1;
}

class LookAhead {
 public:
  LookAhead(const PlayRules& rules, const PlayState& root, bool blind) : rules_(rules) {
    if (!blind) return;
    for (int i = 0; i < rules.Board().ParkedCount(); ++i)
      if (root.Hidden(rules.Board(), i)) unseen_.push_back(i);
  }

  // Whether the player would plan with this drag: a blind player does not know the colour of a
  // car that was hidden when it started to think, so it makes no plans with that car.
  [[nodiscard]] bool Plans(Move move) const {
    return std::find(unseen_.begin(), unseen_.end(), move.car) == unseen_.end();
  }

  int Value(const PlayState& state, int depth) {
    const BoardGeometry& board = rules_.Board();
    if (state.Won(board)) return WIN + depth;  // a sooner win is better
    if (state.failed || rules_.Doomed(state)) return LOSS;
    if (depth == 0 || evaluated_ >= LOOK_AHEAD_BUDGET) return Judge(board, state);
    std::string key = state.Key(rules_.Board());
    key.push_back(static_cast<char>(depth));
    if (const auto it = memo_.find(key); it != memo_.end()) return it->second;
    ++evaluated_;
    int best = LOSS;
    bool any = false;
    for (const Move move : rules_.Moves(state)) {
      if (!Plans(move)) continue;
      const std::optional<PlayState> next = rules_.Apply(state, move);
      if (!next) continue;
      any = true;
      best = std::max(best, Value(*next, depth - 1));
      if (best > WIN) break;
    }
    if (!any) best = Judge(board, state);
    memo_.emplace(std::move(key), best);
    return best;
  }

 private:
  const PlayRules& rules_;
  std::vector<int> unseen_;
  std::unordered_map<std::string, int> memo_;
  std::size_t evaluated_ = 0;
};

}  // namespace

std::string Persona::Name() const {
  switch (kind) {
    case PersonaKind::Random:
      return "random";
    case PersonaKind::BarGreedy:
      return "greedy";
    case PersonaKind::LookAhead:
      return "look-" + std::to_string(depth);
    case PersonaKind::Blind:
      return "blind-" + std::to_string(depth);
  }
  return "";
}

PlayEnd PersonaPlayer::Play(std::vector<PlayState>* visited) {
  const BoardGeometry& board = rules_.Board();
  PlayState state = rules_.Initial();
  for (int drag = 0; drag < MAX_DRAGS; ++drag) {
    if (visited != nullptr) visited->push_back(state);
    if (state.Won(board)) return PlayEnd::Won;
    if (state.failed) return PlayEnd::Lost;
    const std::optional<Move> move = Choose(state);
    if (!move) return PlayEnd::Lost;  // nothing moves any more
    state = *rules_.Apply(state, *move);
  }
  return state.Won(board) ? PlayEnd::Won : PlayEnd::Unfinished;
}

std::optional<Move> PersonaPlayer::Choose(const PlayState& state) {
  switch (persona_.kind) {
    case PersonaKind::Random:
      return ChooseAtRandom(state);
    case PersonaKind::BarGreedy:
      return ChooseByBar(state);
    case PersonaKind::LookAhead:
    case PersonaKind::Blind:
      return ChooseByLookAhead(state);
  }
  return std::nullopt;
}

std::optional<Move> PersonaPlayer::ChooseAtRandom(const PlayState& state) {
  std::vector<Move> moves;
  for (const Move move : rules_.Moves(state))
    if (rules_.Apply(state, move)) moves.push_back(move);
  if (moves.empty()) return std::nullopt;
  return moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random_)];
}

std::optional<Move> PersonaPlayer::ChooseByBar(const PlayState& state) {
  std::vector<Move> best;
  int bestAppeal = -2;
  for (const Move move : rules_.Moves(state)) {
    const std::optional<PlayState> next = rules_.Apply(state, move);
    if (!next) continue;
    const int appeal = Appeal(rules_.Board(), state, move, *next);
    if (appeal < bestAppeal) continue;
    if (appeal > bestAppeal) best.clear();
    bestAppeal = appeal;
    best.push_back(move);
  }
  if (best.empty()) return std::nullopt;
  return best[std::uniform_int_distribution<std::size_t>(0, best.size() - 1)(random_)];
}

std::optional<Move> PersonaPlayer::ChooseByLookAhead(const PlayState& state) {
  LookAhead look(rules_, state, persona_.kind == PersonaKind::Blind);
  std::vector<Move> best;
  int bestValue = LOSS - 1;
  for (const Move move : rules_.Moves(state)) {
    const std::optional<PlayState> next = rules_.Apply(state, move);
    if (!next) continue;
    const int value = look.Value(*next, persona_.depth - 1);
    if (value < bestValue) continue;
    if (value > bestValue) best.clear();
    bestValue = value;
    best.push_back(move);
  }
  if (best.empty()) return std::nullopt;
  return best[std::uniform_int_distribution<std::size_t>(0, best.size() - 1)(random_)];
}

}  // namespace vorn::rules
