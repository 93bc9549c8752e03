/*
 * Rates a level by letting personas of different skill play it and by solving selected positions
 * exactly. Measure first runs the persona plays, which also collect the positions the random
 * persona passes. It then solves the position after each first drag, and a sample of the collected
 * positions. Combine comes last, because it folds the figures gathered so far into one number.
 */
#include "game/rules/Difficulty.h"

#include <algorithm>
#include <unordered_set>

namespace vorn::rules {
namespace {

// The weights of the safe first take-outs and of the dead positions; with the personas' they
// add up to 1.
constexpr double UNSAFE_WEIGHT = 0.05;
constexpr double DEAD_WEIGHT = 0.05;
// The random plays whose positions the dead-position share samples.
constexpr int DEAD_PLAYS = 8;

// Depends only on the seed and the persona's index, so Play called alone repeats what Measure
// plays. The unsigned arithmetic may wrap; seed 0 with persona 0 gives 1.
std::uint32_t SeedFor(std::uint32_t seed, std::size_t persona) {
  return seed * 2654435761u + static_cast<std::uint32_t>(persona) * 40503u + 1u;
}

}  // namespace

const PersonaRate* DifficultyFigures::Rate(std::string_view name) const {
  for (const PersonaRate& rate : rates)
    if (rate.name == name) return &rate;
  return nullptr;
}

// The order is part of the results: an index here picks the persona's seed and pairs its weight
// with its entry in the rates. These weights add up to 0.90, and the two constants above supply
// the rest.
const std::vector<PersonaPlays>& DifficultyModel::Personas() {
  static const std::vector<PersonaPlays> personas = {
      {{PersonaKind::Random, 0}, 300, 0.10},    {{PersonaKind::BarGreedy, 0}, 150, 0.15},
      {{PersonaKind::LookAhead, 1}, 100, 0.15}, {{PersonaKind::LookAhead, 2}, 50, 0.20},
      {{PersonaKind::LookAhead, 3}, 20, 0.15},  {{PersonaKind::LookAhead, 4}, 8, 0.10},
      {{PersonaKind::Blind, 2}, 50, 0.05},
  };
  return personas;
}

PersonaRate DifficultyModel::Play(const PlayRules& rules, std::uint32_t seed, std::size_t persona,
                                  std::vector<PlayState>* visited) {
  const PersonaPlays& plays = Personas()[persona];
  PersonaPlayer player(rules, plays.persona, SeedFor(seed, persona));
  PersonaRate rate{plays.persona.Name(), plays.plays, 0};
  for (int play = 0; play < rate.plays; ++play) {
    // The random persona's first plays are the dead-position sample.
    const bool sample = plays.persona.kind == PersonaKind::Random && play < DEAD_PLAYS;
    if (player.Play(sample ? visited : nullptr) == PlayEnd::Won) ++rate.wins;
  }
  return rate;
}

DifficultyFigures DifficultyModel::Measure(const PlayRules& rules, std::uint32_t seed,
                                           Solver::Limits limits) {
  DifficultyFigures figures;
  const auto& personas = Personas();
  std::vector<PlayState> visited;
  for (std::size_t p = 0; p < personas.size(); ++p)
    figures.rates.push_back(Play(rules, seed, p, &visited));

  const PlayState start = rules.Initial();
  for (const Move move : rules.Moves(start)) {
    const std::optional<Outcome> outcome = rules.Drag(start, move);
    if (!outcome || !outcome->Changed()) continue;
    const Solver::Status status = Solver(rules, limits).Solve(outcome->next).status;
    if (status == Solver::Status::Budget) continue;
    const bool safe = status == Solver::Status::Solved;
    if (outcome->kind == Outcome::Kind::Leave) {
      ++figures.firstTakeOuts;
      figures.safeTakeOuts += safe ? 1 : 0;
    } else {
      ++figures.firstBumps;
      figures.safeBumps += safe ? 1 : 0;
    }
  }

  // The positions still in play, each once, spread evenly over what the plays passed.
  const BoardGeometry& board = rules.Board();
  std::unordered_set<std::string> seen;
  // These point into visited, which must not grow or move from here on.
  std::vector<const PlayState*> positions;
  for (const PlayState& state : visited)
    if (!state.Won(board) && !state.failed && seen.insert(state.Key(board)).second)
      positions.push_back(&state);
  const std::size_t sample = std::min<std::size_t>(positions.size(), DEAD_SAMPLE);
  int judged = 0, dead = 0;
  for (std::size_t i = 0; i < sample; ++i) {
    // With 100 positions and a sample of 40 this takes 0, 2, 5, 7 and so on up to 97. With 40 or
    // fewer, each position is taken once.
    const PlayState& state = *positions[i * positions.size() / sample];
    const Solver::Status status = Solver(rules, limits).Solve(state).status;
    if (status == Solver::Status::Budget) continue;
    ++judged;
    dead += status == Solver::Status::None ? 1 : 0;
  }
  if (judged > 0) figures.deadPositions = static_cast<double>(dead) / judged;
  figures.difficulty = Combine(figures);
  return figures;
}

// Figures that could not be measured add no loss. If each persona wins half its plays, 3 of 4
// first take-outs are safe and 0.2 of the positions are dead, the losses are 0.45 + 0.0125 + 0.01,
// giving 47.25.
double DifficultyModel::Combine(const DifficultyFigures& figures) {
  const auto& personas = Personas();
  double losses = 0;
  for (std::size_t p = 0; p < personas.size() && p < figures.rates.size(); ++p)
    losses += personas[p].weight * (1 - figures.rates[p].Rate());
  losses += UNSAFE_WEIGHT * (1 - figures.SafeTakeOutShare().value_or(1));
  losses += DEAD_WEIGHT * figures.deadPositions.value_or(0);
  return 100 * losses;
}

}  // namespace vorn::rules
