#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/rules/Personas.h"
#include "game/rules/Solver.h"

namespace vorn::rules {

// A persona and how many plays it gets: enough that win rates tell levels apart, few enough
// that measuring every shipped level stays quick.
struct PersonaPlays {
  Persona persona;
  int plays = 0;
  double weight = 0;  // its share of losses in the difficulty number
};

struct PersonaRate {
  std::string name;
  int plays = 0;
  int wins = 0;
  [[nodiscard]] double Rate() const { return plays > 0 ? static_cast<double>(wins) / plays : 0; }
};

// What the difficulty model measures of one level.
struct DifficultyFigures {
  std::vector<PersonaRate> rates;  // in the order of DifficultyModel::Personas()
  // First drags that take a car out, and of those the ones after which a win remains; bumps
  // apart. A first drag whose search ran out of its budget counts in neither.
  int firstTakeOuts = 0, safeTakeOuts = 0;
  int firstBumps = 0, safeBumps = 0;
  // Of the positions random plays pass through, the share from which no order of drags wins.
  std::optional<double> deadPositions;
  double difficulty = 0;  // 0 (everyone wins) to 100

  [[nodiscard]] std::optional<double> SafeTakeOutShare() const {
    if (firstTakeOuts == 0) return std::nullopt;
    return static_cast<double>(safeTakeOuts) / firstTakeOuts;
  }
  [[nodiscard]] const PersonaRate* Rate(std::string_view name) const;
};

class DifficultyModel {
 public:
  // The positions the dead-position share is judged on, at most.
  static constexpr int DEAD_SAMPLE = 40;

  // The personas the model plays, with their weights in the difficulty number.
  [[nodiscard]] static const std::vector<PersonaPlays>& Personas();
  // Measures a level; the same seed gives the same figures. `limits` bound each search of the
  // safe first drags and the dead positions.
  [[nodiscard]] static DifficultyFigures Measure(const PlayRules& rules, std::uint32_t seed,
                                                 Solver::Limits limits);
  // The plays of one persona of Personas(), as Measure plays them with the same seed.
  [[nodiscard]] static PersonaRate Play(const PlayRules& rules, std::uint32_t seed,
                                        std::size_t persona,
                                        std::vector<PlayState>* visited = nullptr);
  // The one number: 100 times the weighted share of losses, see the levels README.
  [[nodiscard]] static double Combine(const DifficultyFigures& figures);
};

}  // namespace vorn::rules
