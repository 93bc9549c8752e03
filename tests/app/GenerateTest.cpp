// vorn generate: a recipe and a seed make one level, the same every time, that the reader, the
// static checks and the solver accept; the kept levels name their seeds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GenerateCommand.h"
#include "LevelGenerator.h"

namespace {

// The counts feed the checks in the first test: 9 cars on the board plus 3 in the pipe give the 12
// it expects in a report, and the single hidden car, long car and closed road each leave a field
// it looks for in the level text.
vorn::app::LevelRecipe Small() {
  vorn::app::LevelRecipe recipe;
  recipe.width = 6;
  recipe.height = 6;
  recipe.colours = 3;
  recipe.cars = 9;
  recipe.slots = 5;
  recipe.hidden = 1;
  recipe.longCars = 1;
  recipe.pipes = 1;
  recipe.pipeCars = 3;
  recipe.closedRoad = 1;
  return recipe;
}

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(GenerateTest, ASeedMakesTheSameLevelEveryTimeAndAnotherSeedAnother) {
  const vorn::app::LevelRecipe recipe = Small();
  EXPECT_EQ(vorn::app::LevelGenerator::Make(recipe, 7, "g"),
            vorn::app::LevelGenerator::Make(recipe, 7, "g"));
  EXPECT_NE(vorn::app::LevelGenerator::Make(recipe, 7, "g"),
            vorn::app::LevelGenerator::Make(recipe, 8, "g"));
  int solved = 0;
  for (std::uint32_t seed = 0; seed < 12; ++seed) {
    const vorn::app::Candidate c = vorn::app::LevelGenerator::Try(recipe, seed, "g");
    // A seed may give a board without a report; it is passed over here, and the count after the
    // loop keeps the test from passing when every seed was skipped.
    if (!c.report) continue;
    ++solved;
    EXPECT_TRUE(c.hits) << "the default target takes every solved level";
    EXPECT_EQ(c.report->cars, 12) << c.text;
    EXPECT_NE(c.text.find("\"hidden\": true"), std::string::npos);
    EXPECT_NE(c.text.find("\"length\": 2"), std::string::npos);
    EXPECT_NE(c.text.find("\"blockedRoad\""), std::string::npos);
  }
  EXPECT_GT(solved, 0) << "some small boards of this recipe are winnable";
}

TEST(GenerateTest, TheCommandKeepsLevelsInSeedOrderAndReproducesOneFromItsSeed) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::filesystem::path dir =
      std::filesystem::path(testing::TempDir()) / ("vorn-generate-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    // The unnamed stream closes at the end of the statement, so the recipe is fully on disk before
    // the command reads it.
    std::ofstream(dir / "recipe.json")
        << R"({"width": 6, "height": 6, "colours": 2, "cars": 6, "slots": 7, "tries": 40})";
  }
  const std::string recipe = (dir / "recipe.json").string();
  const std::string out = dir.string();
  const auto run = [](std::vector<std::string> args) {
    // The views point into args, which the lambda holds by value until the command has returned.
    const std::vector<std::string_view> views(args.begin(), args.end());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = vorn::app::RunGenerateCommand(views);
    const std::string printed = testing::internal::GetCapturedStdout();
    // Fetching the text also ends the capture, which must happen before the next run can start
    // one.
    testing::internal::GetCapturedStderr();
    return std::pair{code, printed};
  };
  const auto [code, printed] =
      run({recipe, "--seed", "3", "--count", "2", "--id", "a", "--out", out});
  ASSERT_EQ(code, 0);
  // The second printed line belongs to the second level kept. From "seed 14 ..." the space is
  // found at 7, so 7 - 5 = 2 characters, "14", are taken.
  const std::string second = printed.substr(printed.find('\n') + 1);
  ASSERT_EQ(second.rfind("seed ", 0), 0u) << printed;
  const std::string seed = second.substr(5, second.find(' ', 5) - 5);
  // This has to run before the folder is made below.
  ASSERT_EQ(run({recipe, "--seed", seed, "--id", "a", "--out", out + "/again"}).first, 2)
      << "a folder that does not exist";
  std::filesystem::create_directory(dir / "again");
  ASSERT_EQ(run({recipe, "--seed", seed, "--id", "a", "--out", out + "/again"}).first, 0);
  // Without --count the level goes to a.json, while the second of two went to a-2.json; the same
  // seed must give the same bytes in both.
  EXPECT_EQ(Read(dir / "again" / "a.json"), Read(dir / "a-2.json"));

  // In turn: no seed, a seed that is not a number, a recipe file that is not there, and a count of
  // zero.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{recipe},
                                              {recipe, "--seed", "x"},
                                              {"missing.json", "--seed", "1"},
                                              {recipe, "--seed", "1", "--count", "0"}})
    EXPECT_EQ(run(bad).first, 2) << bad.back();
  std::filesystem::remove_all(dir);
}

}  // namespace
