/*
 * Checks both halves of the desktop publishing service: the analytics reports it writes to a file,
 * and the ads it hands to a presenter. The report tests send reports to a path in a temporary
 * folder, then read the file back or count the captured warnings. The ad tests play the presenter
 * themselves: they keep the close callback the service hands over, call it when they choose, and
 * then call Update, which is where the caller's completion runs.
 */
#include "engine/platform/DesktopPublishingService.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "engine/platform/TemporaryDataFolder.h"
#include "support/EngineTest.h"

namespace {

using engine::DesktopPublishingService;
using engine::RewardedOutcome;

// Parses one JSON value per line, so a report cut short makes parse throw and the test fail. A
// file that cannot be opened gives an empty vector, which the caller's size check catches.
std::vector<nlohmann::json> Lines(const std::filesystem::path& path) {
  std::vector<nlohmann::json> lines;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

class DesktopPublishingServiceTest : public EngineTest {};

TEST_F(DesktopPublishingServiceTest, ReportsAreAppendedAsJsonLines) {
  engine::TemporaryDataFolder folder;
  const std::filesystem::path file = folder.Path() / "analytics.jsonl";
  {
    // This service is gone before the next one takes the same path, so its level_started line
    // survives only if a new service appends instead of truncating.
    DesktopPublishingService earlier(file, {});
    earlier.ReportLevelStarted(1);
  }
  DesktopPublishingService service(file, {});
  service.ReportLevelCompleted(1);
  service.ReportLevelFailed(2);
  service.ReportCurrencyEarned("GOLD", 40, 3);
  const std::vector<nlohmann::json> lines = Lines(file);
  ASSERT_EQ(lines.size(), 4u);
  const std::vector<std::pair<std::string, int>> expected{
      {"level_started", 1}, {"level_completed", 1}, {"level_failed", 2}, {"currency_earned", 3}};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i]["event"], expected[i].first);
    EXPECT_EQ(lines[i]["level"], expected[i].second);
    EXPECT_EQ(lines[i]["time"].get<std::string>().size(), 20u) << lines[i]["time"];
  }
  EXPECT_EQ(lines[3]["currency"], "GOLD");
  EXPECT_EQ(lines[3]["amount"], 40);
}

TEST_F(DesktopPublishingServiceTest, AnUnwritableFileDoesNotStopTheGame) {
  engine::TemporaryDataFolder folder;
  // The parent folder does not exist, so the file cannot be created. The second report shows that
  // reporting still works as a call after a failure.
  DesktopPublishingService service(folder.Path() / "missing" / "analytics.jsonl", {});
  service.ReportLevelStarted(1);
  service.ReportLevelStarted(2);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing"));
}

// A report never waits on its file nor writes through it to another one: each of these is
// refused at once, with one warning for the run, and the file behind a link stays as it was.
TEST_F(DesktopPublishingServiceTest, OnlyARegularFileOfItsOwnIsWrittenAndNothingBlocks) {
  enum class Plant { Fifo, FifoWithReader, SymbolicLink, HardLink, Folder };
  for (const Plant plant :
       {Plant::Fifo, Plant::FifoWithReader, Plant::SymbolicLink, Plant::HardLink, Plant::Folder}) {
    SCOPED_TRACE(static_cast<int>(plant));
    engine::TemporaryDataFolder folder;
    const std::filesystem::path file = folder.Path() / "analytics.jsonl";
    const std::filesystem::path elsewhere = folder.Path() / "elsewhere.txt";
    std::ofstream(elsewhere) << "kept\n";
    int reader = -1;
    switch (plant) {
      case Plant::Fifo:
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        break;
      case Plant::FifoWithReader:
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        // A non-blocking open of the read end returns at once even with no writer. With a reader
        // present, a non-blocking open for writing would succeed, so this case cannot be refused
        // by a failed open alone, as the plain FIFO can.
        reader = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        break;
      case Plant::SymbolicLink:
        std::filesystem::create_symlink(elsewhere, file);
        break;
      case Plant::HardLink:
        std::filesystem::create_hard_link(elsewhere, file);
        break;
      case Plant::Folder:
        std::filesystem::create_directory(file);
        break;
    }
    engine::LogCapture log;
    DesktopPublishingService service(file, {});
    service.ReportLevelStarted(1);
    service.ReportLevelCompleted(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Analytics report could not be written"));
    std::ifstream kept(elsewhere);
    std::string contents((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(contents, "kept\n");
    if (reader >= 0) {
      char byte = 0;
      // read gives 0 when no writer holds the FIFO and -1 when one does but has sent nothing; 1
      // would mean a byte came through.
      EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing reached the FIFO";
      ::close(reader);
    }
  }
}

TEST_F(DesktopPublishingServiceTest, AdsAreHouseCardsThatCompleteAfterTheyClose) {
  engine::TemporaryDataFolder folder;
  DesktopPublishingService service(folder.Path() / "a.jsonl", {.rewardedVideoAvailable = true});
  EXPECT_FALSE(service.IsInterstitialReady()) << "no card to show without a presenter";
  std::vector<std::function<void()>> cards;
  service.SetPresenter(
      [&](std::function<void()> onClosed) { cards.push_back(std::move(onClosed)); });
  EXPECT_TRUE(service.IsInterstitialReady());

  int shown = 0;
  std::vector<RewardedOutcome> outcomes;
  service.ShowInterstitial([&] { ++shown; });
  service.ShowRewardedVideo([&](RewardedOutcome outcome) { outcomes.push_back(outcome); });
  ASSERT_EQ(cards.size(), 2u);
  service.Update();
  EXPECT_EQ(shown, 0) << "still showing";
  // cards[1] is the rewarded video and cards[0] the interstitial, closed in the opposite order to
  // their showing. Neither callback may run a completion itself.
  cards[1]();
  cards[0]();
  EXPECT_EQ(shown, 0) << "completions come at the next update";
  service.Update();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(outcomes, std::vector<RewardedOutcome>{RewardedOutcome::Finished});
}

TEST_F(DesktopPublishingServiceTest, RewardedAvailabilityComesFromTheSettings) {
  engine::TemporaryDataFolder folder;
  DesktopPublishingService service(folder.Path() / "a.jsonl", {.rewardedVideoAvailable = false});
  int presented = 0;
  // Closes its card at once, so a video presented by mistake would have its close reported before
  // Update runs. The zero count below shows the request failed without reaching the presenter.
  service.SetPresenter([&](std::function<void()> onClosed) {
    ++presented;
    onClosed();
  });
  EXPECT_FALSE(service.IsRewardedVideoAvailable());
  std::vector<RewardedOutcome> outcomes;
  service.ShowRewardedVideo([&](RewardedOutcome outcome) { outcomes.push_back(outcome); });
  service.Update();
  EXPECT_EQ(outcomes, std::vector<RewardedOutcome>{RewardedOutcome::Failed});
  EXPECT_EQ(presented, 0);
}

}  // namespace
