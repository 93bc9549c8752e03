/*
 * Runs the path command in-process on small JSON grids and checks its exit code and both output
 * streams. The test first writes the grid files to a temporary folder, then walks a table of
 * argument lists through RunPath. An answer, even null, goes to stdout with code 0. Refused input
 * gives code 2, nothing on stdout and one line on stderr.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "PathCommand.h"
#include "support/EngineTest.h"
#include "support/TempDataFolder.h"

namespace {

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

Outcome RunPath(std::vector<std::string_view> args) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int code = vorn::app::RunPathCommand(args);
  return {code, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
}

}  // namespace

class PathCommandTest : public EngineTest {};

TEST_F(PathCommandTest, PrintsThePathOrNullAndRefusesBadInputWithOneLine) {
  vorn::test::TempDataFolder folder;
  const std::string grid = (folder.Path() / "grid.json").string();
  // With the centre blocked, [1, 2] can't go straight to [1, 0]: it steps left to [0, 2], turns
  // once and ends at [0, 0]. That is why the same start with no turns allowed gives null.
  std::ofstream(grid) << R"({"size": [3, 3], "blocked": [[1, 1]]})";
  const std::string bad = (folder.Path() / "bad.json").string();
  const std::string missing = (folder.Path() / "none.json").string();
  std::ofstream(bad) << R"({"size": [3, 3], "blocked": [[5, 1]]})";
  // 4294967301 is 5 when cut to 32 bits: outside the grid, not cell 5.
  const std::string wide = (folder.Path() / "wide.json").string();
  // 4294967297 is 2^32 + 1, so cutting it to 32 bits would give 1 and pass for a valid cell. In
  // the same way the 4294967299 below would pass for a width of 3.
  std::ofstream(wide) << R"({"size": [3, 3], "blocked": [[4294967297, 1]]})";
  const std::string wideSize = (folder.Path() / "wide-size.json").string();
  std::ofstream(wideSize) << R"({"size": [4294967299, 3]})";
  const std::string deep = (folder.Path() / "deep.json").string();
  std::ofstream(deep) << R"({"size": [3, 3], "blocked": )" << std::string(200000, '[')
                      << std::string(200000, ']') << "}";

  struct Case {
    std::vector<std::string_view> args;
    int code;
    std::string out;
    std::string errorPart;
  };
  const std::vector<Case> cases = {
      {{grid, "1", "2"}, 0, "[[1, 2], [0, 2], [0, 1], [0, 0]]\n", ""},
      {{grid, "1", "2", "--turns", "0"}, 0, "null\n", ""},
      {{grid, "2", "0"}, 0, "[[2, 0]]\n", ""},
      {{bad, "1", "2"}, 2, "", "field 'blocked[0]'"},
      {{grid, "7", "2"}, 2, "", "outside the grid"},
      {{grid, "1"}, 2, "", "usage"},
      {{grid, "1", "2", "--turns", "-1"}, 2, "", "--turns"},
      {{grid, "a", "2"}, 2, "", "whole numbers"},
      {{missing, "1", "2"}, 2, "", "none.json"},
      {{wide, "1", "2"}, 2, "", "field 'blocked[0]'"},
      {{wideSize, "1", "2"}, 2, "", "field 'size'"},
      {{deep, "1", "2"}, 2, "", "nested deeper than"},
      {{grid, "4294967297", "2"}, 2, "", "whole numbers"},
      // More turns than cells mean the same as that many; neither allocates nor overflows.
      {{grid, "1", "2", "--turns", "2147483647"}, 0, "[[1, 2], [0, 2], [0, 1], [0, 0]]\n", ""},
      {{grid, "1", "2", "--turns", "100000"}, 0, "[[1, 2], [0, 2], [0, 1], [0, 0]]\n", ""},
  };
  for (const Case& c : cases) {
    const Outcome o = RunPath(c.args);
    EXPECT_EQ(o.code, c.code) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(o.out, c.out) << c.args[1];
    // An empty errorPart leaves stderr unchecked. Otherwise the single newline proves the message
    // is one line, even for the deeply nested file.
    if (!c.errorPart.empty()) {
      EXPECT_NE(o.err.find(c.errorPart), std::string::npos) << o.err;
      EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    }
  }
}
