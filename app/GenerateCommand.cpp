/*
 * Makes levels from a recipe by trying consecutive seeds and keeping the first ones that hit its
 * target. RunGenerateCommand checks all input before the costly search, then tries batches of
 * seeds in parallel and collects the hits in seed order until it has enough or the recipe's tries
 * run out. Only after the search are the kept levels written, to files or to stdout, with a
 * summary line for each.
 */
#include "GenerateCommand.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "LevelGenerator.h"
#include "LevelRecipe.h"
#include "ParallelRun.h"
#include "ProgressBar.h"

namespace vorn::app {
namespace {

constexpr const char* USAGE =
    "usage: vorn generate RECIPE.json --seed S [--count N] [--id ID] [--out DIR]";

int BadInput(const std::string& message) {
  std::fprintf(stderr, "vorn generate: %s\n", message.c_str());
  return 2;
}

// The whole text must be the number, and one out of T's range is refused: for uint32_t both
// "4294967296" and "-1" fail. An int may come back negative, so the caller checks its own lower
// bound.
template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A rate of 0.42 becomes "42%"; a persona with no measured rate shows as "0%".
std::string Figure(const rules::DifficultyFigures& figures, std::string_view persona) {
  const rules::PersonaRate* rate = figures.Rate(persona);
  char text[16];
  std::snprintf(text, sizeof text, "%.0f%%", rate != nullptr ? rate->Rate() * 100 : 0.0);
  return text;
}

}  // namespace

int RunGenerateCommand(std::span<const std::string_view> args) {
  std::optional<std::string> recipeFile, out;
  std::optional<std::uint32_t> seed;
  int count = 1;
  std::string id = "generated";
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--seed") {
      // A missing value and a malformed one both end up empty, so one message covers them.
      seed = hasValue ? ParseWhole<std::uint32_t>(args[++i]) : std::nullopt;
      if (!seed) return BadInput("--seed needs a whole number from 0 to 4294967295");
    } else if (args[i] == "--count") {
      const auto value = hasValue ? ParseWhole<int>(args[++i]) : std::nullopt;
      if (!value || *value < 1) return BadInput("--count needs a whole number above 0");
      count = *value;
    } else if (args[i] == "--id" && hasValue) {
      id = std::string(args[++i]);
    } else if (args[i] == "--out" && hasValue) {
      out = std::string(args[++i]);
    } else if (args[i].starts_with("--") || recipeFile) {
      return BadInput("unexpected '" + std::string(args[i]) + "' (" + USAGE + ")");
    } else {
      recipeFile = std::string(args[i]);
    }
  }
  if (!recipeFile || !seed) return BadInput(USAGE);
  // Checked before the search, so a mistyped folder does not cost a whole run.
  if (out && !std::filesystem::is_directory(*out)) return BadInput(*out + " is not a folder");
  std::string error;
  const std::optional<LevelRecipe> recipe = LevelRecipe::Read(*recipeFile, error);
  if (!recipe) return BadInput(error);

  // Candidates are tried a batch at a time on every core and kept in seed order, so the levels
  // kept do not depend on how many cores there are. The first batch is as large as the count
  // (one seed that is known to hit costs one try); each next one doubles, up to two per core.
  const std::size_t most = std::max(1u, std::thread::hardware_concurrency()) * 2u;
  const auto tries = static_cast<std::size_t>(recipe->tries);
  std::vector<Candidate> kept;
  ProgressBar progress("generating", tries);
  std::size_t batch = std::min(most, static_cast<std::size_t>(count));
  // The step adds the old batch before doubling it. On 4 cores with a count of 3 the batches are
  // 3, 6, 8, 8 and so on, starting at 0, 3, 9 and 17; with 20 tries the last is cut to 3.
  for (std::size_t first = 0; first < tries && static_cast<int>(kept.size()) < count;
       first += batch, batch = std::min(most, batch * 2)) {
    std::vector<Candidate> candidates(std::min(batch, tries - first));
    ParallelRun(candidates.size(), [&](std::size_t i) {
      // Workers share no slot: each index writes its own candidate, so no lock is needed. The seed
      // is unsigned and wraps to 0 past its largest value.
      candidates[i] =
          LevelGenerator::Try(*recipe, *seed + static_cast<std::uint32_t>(first + i), id);
      progress.Advance();
    });
    for (Candidate& c : candidates)
      if (c.hits && static_cast<int>(kept.size()) < count) kept.push_back(std::move(c));
    progress.SetNote(std::to_string(kept.size()) + " kept");
  }
  for (std::size_t k = 0; k < kept.size(); ++k) {
    const Candidate& c = kept[k];
    std::string where = "stdout";
    if (out) {
      // The first level takes the plain id and later ones a number from 2: ID.json, ID-2.json,
      // ID-3.json.
      const std::filesystem::path file =
          std::filesystem::path(*out) /
          (id + (k == 0 ? "" : "-" + std::to_string(k + 1)) + ".json");
      std::ofstream stream(file);
      stream << c.text;
      // Flushing brings out a failed open as well as a failed write. Files written before this one
      // stay.
      if (!stream.flush()) return BadInput("cannot write " + file.string());
      where = file.string();
    } else {
      std::fputs(c.text.c_str(), stdout);
    }
    // When the levels themselves go to stdout, the summary moves to stderr so that the two do not
    // mix. A kept candidate must carry a report with a par, as both are dereferenced here.
    std::fprintf(
        out ? stdout : stderr, "seed %u difficulty %.1f par %d look-2 %s random %s -> %s\n", c.seed,
        c.report->figures.difficulty, *c.report->par, Figure(c.report->figures, "look-2").c_str(),
        Figure(c.report->figures, "random").c_str(), where.c_str());
  }
  // Finding too few gives 1, though the levels that were found have been written.
  return static_cast<int>(kept.size()) == count ? 0 : 1;
}

}  // namespace vorn::app
