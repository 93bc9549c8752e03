/*
 * Checks the level files shipped in the data folder as a set: their order, their tutorials, their
 * agreement with the catalogue and their difficulty. ShippedLevels reads the folder in file-name
 * order, so an index in its result is a position in the game's list, and both tests lean on that.
 * The first test compares that order with the list reader and the catalogue; the second walks the
 * runs of five and plays the first level of each.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "LevelCheck.h"
#include "game/flow/Levels.h"
#include "game/gameplay/LevelLayoutReader.h"
#include "game/rules/Difficulty.h"
#include "game/rules/LevelRules.h"
#include "game/scenes/GameScenes.h"
#include "support/GameTest.h"

namespace {

const std::filesystem::path DATA = std::filesystem::path(VORN_TEST_SOURCE_DIR) / ".." / "data";

std::vector<vorn::LevelLayout> ShippedLevels() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(DATA / "levels"))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // A directory iterator gives no fixed order, and the positions used below come from this sort.
  std::sort(files.begin(), files.end());
  std::vector<vorn::LevelLayout> levels;
  for (const auto& file : files) {
    auto read = vorn::LevelLayoutReader::ReadFile(file);
    EXPECT_TRUE(read) << read.error;
    // An unreadable file is reported but leaves no gap: the levels after it move down one
    // position.
    if (read) levels.push_back(std::move(*read.value));
  }
  return levels;
}

}  // namespace

class ShippedLevelsTest : public GameTest {};

// The list order is the file-name order; the first level a new player plays (position 1)
// teaches the drag, and the picture tutorials come where their feature first appears.
TEST_F(ShippedLevelsTest, TheListStartsWithTheTeachingLevelsInOrder) {
  const auto list = vorn::GameScenes::ReadLevelList(DATA / "levels");
  const std::vector<vorn::LevelLayout> levels = ShippedLevels();
  ASSERT_GE(levels.size(), 200u);
  ASSERT_EQ(list->Levels.size(), levels.size()) << "every shipped file is a level of the list";
  EXPECT_EQ(list->firstPosition, 1);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    EXPECT_EQ(list->Levels[i]->ID(), levels[i].id);
    EXPECT_EQ(levels[i].onboarding.has_value(), i == 1) << levels[i].id;
  }

  const auto first = [&](auto has) {
    // Gives the index of the first match, or levels.size() when there is none, which the tutorials
    // check below turns into false instead of reading past the end.
    return std::find_if(levels.begin(), levels.end(), has) - levels.begin();
  };
  const auto hidden = first([](const vorn::LevelLayout& l) {
    return std::any_of(l.cars.begin(), l.cars.end(), [](const auto& c) { return c.hidden; });
  });
  const auto pipes = first([](const vorn::LevelLayout& l) { return !l.pipes.empty(); });
  const auto tutorials = [&](std::ptrdiff_t at) {
    return at < static_cast<std::ptrdiff_t>(levels.size()) &&
           !levels[static_cast<std::size_t>(at)].tutorialInfos.empty();
  };
  EXPECT_TRUE(tutorials(hidden)) << "hidden colours first appear at position " << hidden;
  EXPECT_TRUE(tutorials(pipes)) << "pipes first appear at position " << pipes;
  EXPECT_LT(hidden, 7);
  EXPECT_LE(pipes, 7);

  std::ifstream catalogueFile(DATA / "catalogue.json");
  const auto catalogue = nlohmann::json::parse(catalogueFile);
  std::vector<std::string> catalogued;
  for (const auto& asset : catalogue["assets"])
    if (asset["type"] == "level") catalogued.push_back(asset["guid"]);
  std::vector<std::string> ids;
  for (const auto& level : levels) ids.push_back(level.id);
  // Compares order as well as content, so the catalogue must name its levels in file-name order.
  EXPECT_EQ(catalogued, ids);
}

// The generated list comes in runs of five from position 9 on: a relief level first, the run's
// peak last. Smaller bars are rare and only at peaks, and every relief level is one the 2-move
// look-ahead player wins at least 80% of the time (the figure vorn check prints).
TEST_F(ShippedLevelsTest, SmallBarsAreRarePeaksAndReliefLevelsAreWonByLookingTwoAhead) {
  constexpr std::size_t FIRST_RUN = 9, RUN = 5;
  const std::vector<vorn::LevelLayout> levels = ShippedLevels();
  ASSERT_GT(levels.size(), FIRST_RUN);
  std::size_t peaks = 0, smallPeaks = 0;
  for (std::size_t i = FIRST_RUN; i < levels.size(); ++i) {
    const vorn::LevelLayout& level = levels[i];
    // Place within the run: position 9 gives 0 (relief), 13 gives 4 (peak), 14 gives 0 again.
    const std::size_t slot = (i - FIRST_RUN) % RUN;
    if (slot == RUN - 1) {
      ++peaks;
      smallPeaks += level.slots < 7 ? 1 : 0;
    } else {
      EXPECT_EQ(level.slots, 7) << level.id << ": a small bar only at a run's peak";
    }
    if (slot != 0) continue;
    const vorn::rules::LevelRules game(level);
    const auto& personas = vorn::rules::DifficultyModel::Personas();
    const auto lookTwo = std::find_if(personas.begin(), personas.end(),
                                      [](const auto& p) { return p.persona.Name() == "look-2"; });
    // Play takes the persona's index, so a missing one must stop the test before end() is turned
    // into an index.
    ASSERT_NE(lookTwo, personas.end());
    const vorn::rules::PersonaRate rate =
        vorn::rules::DifficultyModel::Play(game.Rules(), vorn::app::LevelCheck::MODEL_SEED,
                                           static_cast<std::size_t>(lookTwo - personas.begin()));
    EXPECT_GE(rate.Rate(), 0.8) << level.id << " is a relief level";
  }
  // Multiplied out to avoid a rounding division: 39 peaks allow 7 small bars (35 <= 39) but not 8
  // (40).
  EXPECT_LE(smallPeaks * 5, peaks) << "at most one peak in five has a small bar";
}
