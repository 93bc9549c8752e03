#include <gtest/gtest.h>

#include "SoakRun.h"
#include "support/GameTest.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer keeps freed memory in quarantine, so resident memory says nothing there.
constexpr bool MEMORY_IS_MEASURABLE = false;
#else
constexpr bool MEMORY_IS_MEASURABLE = true;
#endif

class SoakTest : public GameTest {};

// A short session of the whole game: levels won, lost and retried, trips to the background.
// (`vorn soak` runs the long one.)
TEST_F(SoakTest, ThirtyPlaysLeaveNoErrorNoDriftingCountsAndNoGrowingMemory) {
  vorn::app::SoakRun::Options options;
  options.plays = 30;
  const vorn::app::SoakRun::Report report = vorn::app::SoakRun(options).Run();
  EXPECT_EQ(report.plays, 30);
  EXPECT_EQ(report.neverReady, 0);
  EXPECT_GT(report.won, 0);
  EXPECT_GT(report.failed, 0);
  EXPECT_GT(report.pauses, 0);
  for (const std::string& line : report.errors) ADD_FAILURE() << "error line: " << line;
  for (const std::string& line : report.countDrift) ADD_FAILURE() << "drift: " << line;
  if (MEMORY_IS_MEASURABLE) {
    EXPECT_LT(report.Growth(), vorn::app::SoakRun::MAX_GROWTH);
  }
}

}  // namespace
