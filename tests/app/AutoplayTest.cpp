#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "AutoplayCommand.h"
#include "game/save/AtomicFile.h"
#include "game/save/SaveSerializer.h"
#include "game/save/SaveSystem.h"
#include "support/GameTest.h"
#include "support/TempDataFolder.h"

namespace {

struct AutoplayOutcome {
  int code;
  std::vector<std::string> lines;
  std::string err;
};

AutoplayOutcome Autoplay(std::vector<std::string> args) {
  // The views point into args, which is taken by value and so outlives the command's run.
  std::vector<std::string_view> views(args.begin(), args.end());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int code = vorn::app::RunAutoplayCommand(views);
  // Fetching the captured text also ends the capture, so both streams must be fetched before the
  // next run.
  AutoplayOutcome outcome{code, {}, testing::internal::GetCapturedStderr()};
  std::istringstream out(testing::internal::GetCapturedStdout());
  for (std::string line; std::getline(out, line);) outcome.lines.push_back(line);
  return outcome;
}

}  // namespace

class AutoplayTest : public GameTest {};

// The whole game from a fresh save: each level is won by the solver's line, dragged with
// touches, and left through the won window; a second run continues from the saved progress.
// The solver's line is par: every win is rated three stars and pays its gold, and the save
// keeps the gold and the rating of each position played.
TEST_F(AutoplayTest, WinsTheFirstTenLevelsAndASecondRunContinuesFromTheSave) {
  const vorn::test::TempDataFolder data;
  const std::string folder = data.Path().string();
  const AutoplayOutcome first = Autoplay({"--levels", "10", "--data-dir", folder});
  ASSERT_EQ(first.code, 0) << first.err;
  ASSERT_EQ(first.lines.size(), 10u);
  for (int n = 1; n <= 10; ++n)
    EXPECT_EQ(first.lines[static_cast<std::size_t>(n - 1)].rfind(
                  "level " + std::to_string(n) + ": won, stars ", 0),
              0u)
        << first.lines[static_cast<std::size_t>(n - 1)];
  EXPECT_TRUE(first.lines.back().ends_with(", rating 3, gold 40")) << first.lines.back();

  const AutoplayOutcome second = Autoplay({"--levels", "1", "--data-dir", folder});
  ASSERT_EQ(second.code, 0) << second.err;
  ASSERT_EQ(second.lines.size(), 1u);
  EXPECT_EQ(second.lines[0].rfind("level 11: won", 0), 0u) << second.lines[0];

  const vorn::SaveData save = vorn::SaveSerializer::Deserialize(
      vorn::AtomicFile::ReadAll(data.Path() / "Save.dat", vorn::SaveSerializer::MAX_BYTES),
      vorn::SaveSystem::CurrentFormat());
  const vorn::SaveValue* gold = save.Find("Vorn.Currency.GOLD");
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(vorn::FromSaveValue<double>(*gold), 11 * 40);
  const vorn::SaveValue* ratings = save.Find("Vorn.Progress.Ratings");
  ASSERT_NE(ratings, nullptr);
  EXPECT_EQ(vorn::FromSaveValue<std::string>(*ratings), "0" + std::string(11, '3'));
}

TEST_F(AutoplayTest, BadUsageIsRefusedWithOneLine) {
  // Covers a zero count, a missing value, an unknown option and an empty folder name.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--levels", "0"}, {"--levels"}, {"--frames", "3"}, {"--data-dir", ""}}) {
    const AutoplayOutcome outcome = Autoplay(args);
    EXPECT_EQ(outcome.code, 2) << args.front();
    EXPECT_TRUE(outcome.lines.empty());
    EXPECT_NE(outcome.err.find("vorn autoplay: "), std::string::npos) << outcome.err;
  }
}
