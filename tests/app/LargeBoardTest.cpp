#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "support/EngineTest.h"
#include "support/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;

// A board of `size` cells `spacing` apart with one car near a corner, ready to drive out.
std::string Level(int columns, int rows, double spacing) {
  return "{\"id\": \"large\", \"grid\": {\"size\": [" + std::to_string(columns) + ", " +
         std::to_string(rows) + "], \"spacing\": [" + std::to_string(spacing) + ", " +
         std::to_string(spacing) + "]}, \"lot\": [1, 1, " + std::to_string(columns - 2) + ", " +
         std::to_string(rows - 2) +
         "], \"cars\": [{\"id\": \"c1\", \"cell\": [3, 2], \"facing\": \"down\", \"color\": "
         "\"Red\"}, {\"id\": \"c2\", \"cell\": [4, 3], \"facing\": \"down\", \"color\": "
         "\"Red\"}, {\"id\": \"c3\", \"cell\": [5, 4], \"facing\": \"down\", \"color\": "
         "\"Red\"}]}";
}

// The level file is made in a run of the test's own; the command makes a run of its own.
class LargeBoardTest : public EngineTest {};

// Every board the level reader takes can be played by dragging: the framing puts the camera
// far out for a large one, and the pick still reaches its cars.
TEST_F(LargeBoardTest, EveryCarOfTheLargestBoardsTheReaderTakesCanBeDragged) {
  struct Case {
    int columns, rows;
    double spacing;
  };
  for (const Case c : {Case{64, 9, 1}, Case{64, 64, 1}, Case{8, 8, 8}}) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows) + " at " +
                 std::to_string(c.spacing));
    const vorn::test::TempDataFolder folder;
    const fs::path file = folder.Path() / "large.json";
    std::ofstream(file) << Level(c.columns, c.rows, c.spacing);
    std::vector<std::string> args = {"vorn", "sim", file.string(), "--moves", "c1+,c2+,c3+"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = vorn::app::Run(static_cast<int>(argv.size()), argv.data());
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0) << err;
    EXPECT_NE(out.find("\"result\":\"won\""), std::string::npos) << out;
  }
}

}  // namespace
