#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "engine/platform/ReviewService.h"

namespace engine {

// A review service without a store behind it. Requests and launches succeed unless told to fail
// with a code; each completes after `latency` calls of Update (1: the next frame). A launch with
// review information this service did not hand out, or already launched, fails with
// InvalidRequest. `DialogsShown` counts the launches that succeeded.
class HeadlessReviewService final : public ReviewService {
 public:
  [[nodiscard]] std::shared_ptr<const ReviewOperation> RequestReviewFlow() override;
  [[nodiscard]] std::shared_ptr<const ReviewOperation> LaunchReviewFlow(
      const ReviewInfo& info) override;
  void Update() override;

  void SetRequestResult(ReviewErrorCode code) noexcept { requestResult_ = code; }
  void SetLaunchResult(ReviewErrorCode code) noexcept { launchResult_ = code; }
  // Values below 1 are ignored.
  void SetLatency(int updates) noexcept;

  [[nodiscard]] int RequestCount() const noexcept { return requests_; }
  [[nodiscard]] int LaunchCount() const noexcept { return launches_; }
  [[nodiscard]] int DialogsShown() const noexcept { return dialogs_; }
  [[nodiscard]] std::size_t PendingCount() const noexcept { return pending_.size(); }

 private:
  struct Pending {
    std::shared_ptr<ReviewOperation> operation;
    int updatesLeft;
    ReviewErrorCode result;
    ReviewInfo info;
    bool isLaunch;
  };

  std::shared_ptr<const ReviewOperation> Start(ReviewErrorCode result, ReviewInfo info,
                                               bool isLaunch);

  ReviewErrorCode requestResult_ = ReviewErrorCode::NoError;
  ReviewErrorCode launchResult_ = ReviewErrorCode::NoError;
  int latency_ = 1;
  int requests_ = 0;
  int launches_ = 0;
  int dialogs_ = 0;
  std::uint64_t lastToken_ = 0;
  std::set<std::uint64_t> unusedTokens_;
  std::vector<Pending> pending_;
};

}  // namespace engine
