#include "engine/platform/DesktopPublishingService.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/chrono.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/platform/Log.h"

namespace engine {
namespace {

std::string UtcNow() {
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  return fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", now);
}

// Appends `line` to `path` without ever waiting on it: the open does not block (a FIFO with no
// reader fails at once) and anything but a regular file of its own, reached without a link, is
// refused, so a report can neither freeze the frame nor write through to another file. Empty
// when written, else why not.
std::string AppendLine(const std::filesystem::path& path, const std::string& line) {
  const int fd =
      ::open(path.c_str(),
             O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) return std::strerror(errno);
  if (!S_ISREG(info.st_mode)) return "not a regular file";
  if (info.st_nlink != 1) return "the file has other links";
  // One write: with O_APPEND a line lands whole after whatever is there.
  const ssize_t written = ::write(fd, line.data(), line.size());
  if (written < 0) return std::strerror(errno);
  if (static_cast<std::size_t>(written) != line.size()) return "short write";
  return {};
}

}  // namespace

DesktopPublishingService::DesktopPublishingService(std::filesystem::path analyticsFile,
                                                   Settings settings)
    : analytics_(std::move(analyticsFile)), settings_(settings) {}

void DesktopPublishingService::InitializeAdvertising(std::string_view /*appKey*/, bool /*debug*/,
                                                     std::function<void()> onInitialized) {
  if (onInitialized) pending_.push_back(std::move(onInitialized));
}

bool DesktopPublishingService::IsRewardedVideoAvailable() {
  return settings_.rewardedVideoAvailable;
}

void DesktopPublishingService::ShowRewardedVideo(std::function<void(RewardedOutcome)> onOutcome) {
  if (!settings_.rewardedVideoAvailable) {
    // Failure is queued like success, so the caller's callback never runs inside its own request.
    if (onOutcome)
      pending_.push_back(
          [onOutcome = std::move(onOutcome)] { onOutcome(RewardedOutcome::Failed); });
    return;
  }
  Present([onOutcome = std::move(onOutcome)] {
    if (onOutcome) onOutcome(RewardedOutcome::Finished);
  });
}

bool DesktopPublishingService::IsInterstitialReady() { return static_cast<bool>(presenter_); }

void DesktopPublishingService::ShowInterstitial(std::function<void()> onShown) {
  // With no presenter the request is dropped and onShown never runs, unlike a rewarded video,
  // which still finishes.
  if (!presenter_) return;
  Present(std::move(onShown));
}

void DesktopPublishingService::Present(std::function<void()> onClosed) {
  // Without a presenter the flag starts true, so the next Update completes the entry as if a card
  // had closed. It is shared because the presenter's callback may fire after showing_ has moved
  // its entries or dropped this one.
  auto closed = std::make_shared<bool>(!presenter_);
  showing_.push_back({closed, std::move(onClosed)});
  // The card may close inside this call or frames later; the completion comes at the Update
  // after it closed either way.
  if (presenter_) presenter_([closed] { *closed = true; });
}

void DesktopPublishingService::ReportLevelStarted(int levelNumber) {
  Report("level_started", levelNumber);
}

void DesktopPublishingService::ReportLevelCompleted(int levelNumber) {
  Report("level_completed", levelNumber);
}

void DesktopPublishingService::ReportLevelFailed(int levelNumber) {
  Report("level_failed", levelNumber);
}

void DesktopPublishingService::ReportCurrencyEarned(std::string_view currency, int amount,
                                                    int levelNumber) {
  if (analytics_.empty()) return;
  Append(nlohmann::json{{"event", "currency_earned"},
                        {"level", levelNumber},
                        {"currency", currency},
                        {"amount", amount},
                        {"time", UtcNow()}}
             .dump());
}

void DesktopPublishingService::Report(std::string_view event, int levelNumber) {
  if (analytics_.empty()) return;
  Append(nlohmann::json{{"event", event}, {"level", levelNumber}, {"time", UtcNow()}}.dump());
}

void DesktopPublishingService::Append(const std::string& line) {
  const std::string failure = AppendLine(analytics_, line + '\n');
  if (failure.empty()) return;
  // Analytics never stop play; one line says where they could not go.
  if (!writeFailureReported_)
    Log::Warning("Analytics report could not be written to {}: {}", analytics_.string(), failure);
  writeFailureReported_ = true;
}

void DesktopPublishingService::Update() {
  // Taken out first: a completion that asks for more is answered at the next Update.
  std::vector<std::function<void()>> due = std::exchange(pending_, {});
  // Closed entries are all collected before any completion runs, because a completion may call
  // Present and grow showing_, which would invalidate this iterator. Completions queued earlier in
  // pending_ run ahead of those from closed cards.
  for (auto it = showing_.begin(); it != showing_.end();) {
    if (!*it->closed) {
      ++it;
      continue;
    }
    due.push_back(std::move(it->onClosed));
    it = showing_.erase(it);
  }
  for (auto& completion : due)
    if (completion) completion();
}

}  // namespace engine
