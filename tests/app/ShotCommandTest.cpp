/*
 * Runs the screenshot command in process and checks its exit code, its stderr and the file it
 * leaves. Shot passes an argument list to RunShotCommand with both output streams captured. One
 * test feeds it faulty arguments and expects a single error line and no file; the other draws a
 * small frame into a scratch PlainFolder and reads the size back from the PNG header.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ShotCommand.h"

namespace {

const std::string LEVEL = std::string(VORN_TEST_SOURCE_DIR) + "/app/levels/three-colours.json";

struct Outcome {
  int code;
  std::string err;
};

Outcome Shot(std::vector<std::string> args) {
  // The views point into args, which is a by-value parameter and so outlives the call.
  std::vector<std::string_view> views(args.begin(), args.end());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int code = vorn::app::RunShotCommand(views);
  static_cast<void>(testing::internal::GetCapturedStdout());
  return {code, testing::internal::GetCapturedStderr()};
}

struct PlainFolder {
  PlainFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "vorn-shot-XXXXXX").string();
    // mkdtemp writes the real name over the X's; on failure path stays empty and the destructor
    // removes nothing.
    if (mkdtemp(name.data()) != nullptr) path = name;
  }
  ~PlainFolder() {
    if (!path.empty()) std::filesystem::remove_all(path);
  }
  std::filesystem::path path;
};

}  // namespace

// No fixture context: the command owns its run, as it does in the executable.
class ShotCommandTest : public ::testing::Test {};

// Bad input is refused before anything is drawn: exit 2 and one line saying what is wrong.
TEST_F(ShotCommandTest, BadInputIsOneLineAndExitTwo) {
  const std::string out = (std::filesystem::temp_directory_path() / "vorn-never.png").string();
  const std::vector<std::vector<std::string>> cases = {
      {},
      {LEVEL},
      {"--out", out},
      {LEVEL, "--out"},
      {LEVEL, "--out", out, "--size", "0x100"},
      {LEVEL, "--out", out, "--size", "540"},
      {LEVEL, "--out", out, "--size", "99999x100"},
      {LEVEL, "--out", out, "--at", "-1"},
      {LEVEL, "--out", out, "--at", "soon"},
      {LEVEL, "--out", out, "--moves", "zz+"},
      {LEVEL, "--out", out, "--frobnicate"},
      {LEVEL + ".missing", "--out", out},
      // Text from outside is echoed with its control characters escaped.
      {LEVEL, "--out", out, "--size", "5\x1b[2Jx9"},
      {LEVEL, "--out", out, "--at", "\x1b[2J"},
      {LEVEL, "--out", out, "--moves", "z\x1b[2Jz+"},
      {LEVEL, "--out", out, "--frob\x1b[2J"},
      {LEVEL + "\x1b[2J.missing", "--out", out},
  };
  for (const auto& args : cases) {
    const Outcome outcome = Shot(args);
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    EXPECT_EQ(outcome.code, 2) << joined;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    EXPECT_EQ(outcome.err.find('\x1b'), std::string::npos) << joined;
    // The cases that name an output share this one path, so a file left there by one of them, or
    // from before the test, fails the check.
    EXPECT_FALSE(std::filesystem::exists(out)) << joined;
  }
}

TEST_F(ShotCommandTest, WritesAPngOfTheAskedSize) {
  // A plain folder: a data folder would need a context, and the command must make its own.
  const PlainFolder folder;
  const std::string out = (folder.path / "frame.png").string();
  const Outcome outcome =
      Shot({LEVEL, "--out", out, "--moves", "r1+", "--at", "0.5", "--size", "90x160"});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  std::ifstream file(out, std::ios::binary);
  std::vector<unsigned char> head(24);
  file.read(reinterpret_cast<char*>(head.data()), 24);
  // A file shorter than 24 bytes sets the fail bit, so past this line the whole header is known to
  // be read.
  ASSERT_TRUE(file);
  EXPECT_EQ(std::vector<unsigned char>(head.begin(), head.begin() + 8),
            (std::vector<unsigned char>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
  const auto be32 = [&](int at) {
    // PNG stores numbers high byte first: 0, 0, 0, 160 gives 160. Unsigned bytes matter here, as
    // 160 in a signed char would turn negative.
    return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
  };
  EXPECT_EQ(be32(16), 90);
  EXPECT_EQ(be32(20), 160);
}
