#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"
#include "support/EngineTest.h"
#include "support/TempDataFolder.h"

namespace {

class PlayTest : public EngineTest {};

TEST_F(PlayTest, AHeadlessRunStartsTheGameAndReachesTheFirstLevelsReadyState) {
  vorn::test::TempDataFolder data;
  std::vector<std::string> args = {"vorn", "--headless", "--frames",
                                   "30",   "--data-dir", data.Path().string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  const int code = vorn::app::Run(static_cast<int>(argv.size()), argv.data());
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  EXPECT_NE(out.find("vorn: level 1 is loaded and ready to play\n"), std::string::npos) << out;
  EXPECT_NE(out.find("vorn: ran 30 frames headless"), std::string::npos) << out;
}

}  // namespace
