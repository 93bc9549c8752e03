#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "support/EngineTest.h"
#include "support/ScopedEnv.h"
#include "support/TempDataFolder.h"

namespace {

using vorn::test::ScopedEnv;

struct Outcome {
  int code;
  std::string out;
};

Outcome RunVorn(std::vector<std::string> args) {
  args.insert(args.begin(), "vorn");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  const int code = vorn::app::Run(static_cast<int>(argv.size()), argv.data());
  return {code, testing::internal::GetCapturedStdout()};
}

class DesktopPlayTest : public EngineTest {};

TEST_F(DesktopPlayTest, WithoutADisplayItSaysSoInOneLineAndRunsHeadless) {
  ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
  ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
  // No display at all, and one that is named but not there (SDL then falls back to a driver
  // without a screen).
  for (const std::optional<std::string>& display :
       {std::optional<std::string>(), std::optional<std::string>(":4242")}) {
    SCOPED_TRACE(display.value_or("no DISPLAY"));
    ScopedEnv named("DISPLAY", display);
    vorn::test::TempDataFolder data;
    const Outcome o = RunVorn({"play", "--frames", "20", "--data-dir", data.Path().string()});
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.out.rfind("vorn: no display found; running headless\n", 0), 0u) << o.out;
    EXPECT_NE(o.out.find("vorn: ran 20 frames headless\n"), std::string::npos) << o.out;
  }
}

// SDL's offscreen driver gives the window loop a real GL context with no screen.
TEST_F(DesktopPlayTest, AWindowedRunPresentsFramesAndSavesWhenItQuits) {
  ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
  ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  vorn::test::TempDataFolder data;
  const Outcome o =
      RunVorn({"--window", "270x480", "--frames", "30", "--data-dir", data.Path().string()});
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.out.find("running headless"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("vorn: first frame presented\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("vorn: level 1 is loaded and ready to play\n"), std::string::npos) << o.out;
  // Nothing writes the save in the first half second but going to the background on the way out.
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "Save.dat"));
}

}  // namespace
