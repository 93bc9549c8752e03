/*
 * Checks which log lines reach a LogCapture, and with what text. The filter is shared static state
 * that decides whether a line is shown at all, while captures are scoped objects that collect
 * lines from construction to destruction. A formatter that counts its own calls proves that a line
 * the filter drops costs no formatting.
 */
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "support/EngineTest.h"

namespace {

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

// Counts how often it is formatted.
struct Expensive {
  // Points to the test's own counter, so the count can rise even though the formatter receives a
  // const value.
  int* formatted;
};

}  // namespace

// A specialisation of an fmt template can't sit inside the unnamed namespace, which is why that is
// closed above and reopened below. Inheriting from the int formatter supplies parse().
template <>
struct fmt::formatter<Expensive> : fmt::formatter<int> {
  auto format(const Expensive& value, fmt::format_context& context) const {
    ++*value.formatted;
    return fmt::formatter<int>::format(42, context);
  }
};

namespace {

class LogTest : public EngineTest {};

TEST_F(LogTest, FilterShowsTheLevelAndEverythingMoreSevere) {
  struct Case {
    LogLevel filter;
    std::vector<LogLevel> shown;
  };
  const Case cases[] = {
      {LogLevel::Info, {LogLevel::Error, LogLevel::Warning, LogLevel::Info}},
      {LogLevel::Warning, {LogLevel::Error, LogLevel::Warning}},
      {LogLevel::Error, {LogLevel::Error}},
  };
  for (const Case& c : cases) {
    Log::SetFilter(c.filter);
    // A new capture for each case keeps the lines of the previous filter out of the comparison.
    LogCapture capture;
    Log::Error("e");
    Log::Warning("w");
    Log::Info("i");
    std::vector<LogLevel> shown;
    for (const auto& line : capture.Lines()) shown.push_back(line.level);
    EXPECT_EQ(shown, c.shown) << engine::LogLevelName(c.filter);
  }
}

TEST_F(LogTest, CaptureRecordsPlainTextVerbatimAndFormattedText) {
  LogCapture capture;
  Log::Warning("Key is null or empty");
  // Without arguments the text is not treated as a format string, so braces survive.
  Log::Info("braces {} and {0} stay as written");
  Log::Error("Loading error: {} is null.", "LevelSystem");
  // The indices swap the arguments: {1} is 1 and {0} is 2, giving "1/2".
  Log::Info("{1}/{0}", 2, 1);

  ASSERT_EQ(capture.Lines().size(), 4u);
  EXPECT_EQ(capture.Lines()[1].text, "braces {} and {0} stay as written");
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "null or empty"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Loading error: LevelSystem is null."));
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "1/2"));
  EXPECT_FALSE(capture.Contains(LogLevel::Error, "null or empty"));  // level must match
  EXPECT_EQ(capture.Count(LogLevel::Info), 2u);

  capture.Clear();
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(LogTest, CapturesNestAndStopAtTheirEnd) {
  LogCapture outer;
  {
    LogCapture inner;
    Log::Info("both");
    // An inner capture doesn't take lines away from the outer one, which ends with both.
    EXPECT_EQ(inner.Lines().size(), 1u);
  }
  Log::Info("outer only");
  EXPECT_EQ(outer.Lines().size(), 2u);
}

TEST_F(LogTest, FilteredOutLinesAreNotFormatted) {
  int formatted = 0;
  LogCapture capture;
  Log::SetFilter(LogLevel::Warning);
  Log::Info("value {}", Expensive{&formatted});
  EXPECT_EQ(formatted, 0);
  EXPECT_TRUE(capture.Lines().empty());

  Log::Warning("value {}", Expensive{&formatted});
  EXPECT_EQ(formatted, 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "value 42"));
}

}  // namespace
