/*
 * Checks the level files in the data folder against the list the game builds from them and against
 * the catalogue. ShippedLevels reads the files in name order, and that order is the reference for
 * the other two. The test then looks at which levels carry onboarding or tutorials.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/flow/Levels.h"
#include "game/gameplay/LevelLayoutReader.h"
#include "game/scenes/GameScenes.h"
#include "support/GameTest.h"

namespace {

const std::filesystem::path DATA = std::filesystem::path(VORN_TEST_SOURCE_DIR) / ".." / "data";

std::vector<vorn::LevelLayout> ShippedLevels() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(DATA / "levels"))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory iteration has no set order, so the sort is what makes an index mean a position.
  std::sort(files.begin(), files.end());
  std::vector<vorn::LevelLayout> levels;
  for (const auto& file : files) {
    auto read = vorn::LevelLayoutReader::ReadFile(file);
    EXPECT_TRUE(read) << read.error;
    // A file that can't be read fails the test but is left out, which moves later levels down by
    // one.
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
  ASSERT_GE(levels.size(), 40u);
  // The loop below indexes both lists with one counter, so a difference in size has to stop the
  // test here.
  ASSERT_EQ(list->Levels.size(), levels.size()) << "every shipped file is a level of the list";
  EXPECT_EQ(list->firstPosition, 1);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    EXPECT_EQ(list->Levels[i]->ID(), levels[i].id);
    EXPECT_EQ(levels[i].onboarding.has_value(), i == 1) << levels[i].id;
  }

  // Gives the zero-based index of the first match, or levels.size() when there is none. The
  // tutorials check turns that end value into false before it can be used as an index.
  const auto first = [&](auto has) {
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
  // Both the ids and their order must agree, so a new level file also needs its catalogue entry at
  // the matching place.
  EXPECT_EQ(catalogued, ids);
}
