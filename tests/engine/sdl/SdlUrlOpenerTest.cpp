#include "engine/sdl/SdlUrlOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/LogCapture.h"
#include "support/EngineTest.h"
#include "support/ReadWhenWritten.h"
#include "support/ScopedEnv.h"
#include "support/TempDataFolder.h"

namespace engine {
namespace {

// SDL starts the desktop's opener (xdg-open) from PATH; a stand-in there writes down what it got.
class SdlUrlOpenerTest : public EngineTest {
 protected:
  void SetUp() override {
    const std::filesystem::path opener = folder.Path() / "xdg-open";
    std::ofstream(opener)
        << "#!/bin/sh\n"
           "printf '%s\\n' \"$#\" \"$1\" > \"$0.part\" && mv \"$0.part\" \"$0.out\"\n";
    ASSERT_EQ(chmod(opener.c_str(), 0700), 0);
  }

  // What the stand-in wrote, once it has run (it runs detached).
  [[nodiscard]] std::string Recorded() const {
    return vorn::test::ReadWhenWritten(folder.Path() / "xdg-open.out");
  }

  vorn::test::TempDataFolder folder;
  vorn::test::ScopedEnv path{"PATH", folder.Path().string() + ":/usr/bin:/bin"};
};

TEST_F(SdlUrlOpenerTest, OnlyCheckedWebAddressesReachTheOpener) {
  SdlUrlOpener opener;
  LogCapture log;
  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  EXPECT_FALSE(opener.Open("https://example.com/a b"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "file:///etc/passwd"));
  // The first thing the opener ever sees is the accepted address, as one argument.
  const std::string url = "https://example.com/?a=1&b=2;$(id)";
  EXPECT_TRUE(opener.Open(url));
  EXPECT_EQ(Recorded(), "1\n" + url + "\n");
}

}  // namespace
}  // namespace engine
