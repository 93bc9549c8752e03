/*
 * Runs the game's command line in process and checks how it takes or refuses screen, window,
 * safe-area and frame options. Each row of one table gives extra arguments, the exit code and a
 * piece of the expected error text. RunVorn turns a row into an argv, runs it headless for one
 * frame and hands back the code and stderr, which the test compares with the row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"

namespace {

struct Outcome {
  int code;
  std::string err;
};

Outcome RunVorn(std::vector<std::string> args) {
  // Inserted before any pointer is taken, since growing the vector would move the strings argv
  // points into.
  args.insert(args.begin(), {"vorn", "--headless", "--frames", "1"});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int code = vorn::app::Run(static_cast<int>(argv.size()), argv.data());
  // The text is dropped, but the capture has to end here or the next case could not start one.
  testing::internal::GetCapturedStdout();
  return {code, testing::internal::GetCapturedStderr()};
}

}  // namespace

TEST(ScreenOptions, TakeASizeAndASafeAreaAndRefuseMalformedValues) {
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string errorPart;
  };
  const std::vector<Case> cases = {
      {{"--screen", "1080x2340", "--safe-area", "0,90,1080,2160"}, 0, ""},
      {{"--screen", "1080x"}, 2, "--screen needs WIDTHxHEIGHT"},
      {{"--screen", "0x1920"}, 2, "--screen needs WIDTHxHEIGHT"},
      {{"--screen", "800x600x2"}, 2, "--screen needs WIDTHxHEIGHT"},
      {{"--screen"}, 2, "--screen needs a value"},
      {{"--window", "540x"}, 2, "--window needs WIDTHxHEIGHT"},
      {{"--window"}, 2, "--window needs a value"},
      {{"--safe-area", "0,90,1080"}, 2, "--safe-area needs X,Y,WIDTH,HEIGHT"},
      {{"--safe-area", "0,-90,1080,2160"}, 2, "--safe-area needs X,Y,WIDTH,HEIGHT"},
      // Text from the command line is echoed with its control characters escaped.
      {{"--screen", "1\x1b[2Jx2"}, 2, "not '1\\x1b[2Jx2'"},
      {{"--frames", "\x1b[2J"}, 2, "not '\\x1b[2J'"},
      {{"--frob\x1b[2J"}, 2, "'--frob\\x1b[2J'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + (c.args.size() > 1 ? c.args[1] : ""));
    const Outcome outcome = RunVorn(c.args);
    EXPECT_EQ(outcome.code, c.code);
    EXPECT_NE(outcome.err.find(c.errorPart), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.err.find('\x1b'), std::string::npos) << outcome.err;
  }
}
