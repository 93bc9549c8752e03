#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "LevelCheck.h"
#include "LevelRecipe.h"

namespace vorn::app {

// One candidate of vorn generate: a level file's text made from a recipe and a seed, and what
// the solver and the difficulty model say of it.
struct Candidate {
  std::uint32_t seed = 0;
  std::string text;                   // the level file
  std::optional<LevelReport> report;  // none when the pieces did not fit or a check refused it
  bool hits = false;                  // solved and on the recipe's target
};

class LevelGenerator {
 public:
  // The search budget of one candidate: boards that need more are too tangled to ship.
  static constexpr std::size_t SOLVE_BUDGET = 200000;

  // The level file's text; the same recipe, seed and id give the same text.
  [[nodiscard]] static std::string Make(const LevelRecipe& recipe, std::uint32_t seed,
                                        const std::string& id);
  // Makes, checks, solves and measures one candidate on the rules model.
  [[nodiscard]] static Candidate Try(const LevelRecipe& recipe, std::uint32_t seed,
                                     const std::string& id);
};

}  // namespace vorn::app
