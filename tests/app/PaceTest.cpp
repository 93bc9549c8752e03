// A winning line wins at any pace: the bar judges cars in the order they leave the board, and
// where a drag ends is decided when it starts, so a brisk player and a patient one who make the
// same drags get the same level. Every shipped level's shortest line is replayed through the
// whole game with one drag every `gap` seconds, and with each drag waiting until all is quiet.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "SimMoves.h"
#include "SimPlay.h"
#include "SolvedLine.h"
#include "game/gameplay/LevelLayoutReader.h"
#include "support/GameTest.h"

namespace {

const std::filesystem::path LEVELS =
    std::filesystem::path(VORN_TEST_SOURCE_DIR) / ".." / "data" / "levels";

std::vector<std::string> ShippedLevelFiles() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(LEVELS))
    if (entry.path().extension() == ".json") files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  // The hand-made levels at every pace, and a sample of the generated ones: vorn check replays
  // every level's line in the game too, and the whole list at six paces would cost CI minutes.
  // The sanitizers look for memory faults, which a smaller sample shows as well as all do.
#ifdef VORN_SANITIZED
  constexpr std::size_t EVERY = 24;
#else
  constexpr std::size_t EVERY = 3;
#endif
  constexpr std::size_t HAND_MADE = 9;
  std::vector<std::string> some;
  for (std::size_t i = 0; i < files.size(); ++i)
    if (i < HAND_MADE || i % EVERY == 0 || i + 1 == files.size()) some.push_back(files[i]);
  return some;
}

class PaceTest : public GameTest, public testing::WithParamInterface<std::string> {};

TEST_P(PaceTest, TheShortestLineWinsWhateverTheGapBetweenDrags) {
  const std::filesystem::path file = LEVELS / GetParam();
  const auto level = vorn::LevelLayoutReader::ReadFile(file);
  ASSERT_TRUE(level) << level.error;
  std::string error;
  const auto line = vorn::app::SolvedLine(*level.value, error);
  ASSERT_TRUE(line) << error;
  // None: each drag waits until nothing moves. A quarter of a second is quicker than any
  // player; the cars then queue on the road and at the bar.
  for (const std::optional<float> gap :
       {std::optional<float>(), std::optional(0.25f), std::optional(0.5f), std::optional(1.0f),
        std::optional(2.0f), std::optional(3.0f)}) {
    SCOPED_TRACE(gap ? std::to_string(*gap) + " s apart" : std::string("each when all is quiet"));
    EXPECT_EQ(vorn::app::PlayLevelFile(std::filesystem::absolute(file), *level.value, *line, gap,
                                       nullptr),
              vorn::app::SimRunner::Result::Won);
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, PaceTest, testing::ValuesIn(ShippedLevelFiles()),
                         [](const testing::TestParamInfo<std::string>& level) {
                           std::string name = level.param.substr(0, level.param.find('.'));
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
