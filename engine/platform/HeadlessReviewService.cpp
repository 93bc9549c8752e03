#include "engine/platform/HeadlessReviewService.h"

#include <vector>

namespace engine {

void HeadlessReviewService::SetLatency(int updates) noexcept {
  if (updates >= 1) latency = updates;
}

std::shared_ptr<const ReviewOperation> HeadlessReviewService::Start(ReviewErrorCode result,
                                                                    ReviewInfo info,
                                                                    bool isLaunch) {
  auto operation = std::make_shared<ReviewOperation>();
  pending.push_back({operation, latency, result, info, isLaunch});
  return operation;
}

std::shared_ptr<const ReviewOperation> HeadlessReviewService::RequestReviewFlow() {
  ++requests;
  ReviewInfo info;
  if (requestResult == ReviewErrorCode::NoError) {
    info.token = ++lastToken;
    unusedTokens.insert(info.token);
  }
  return Start(requestResult, info, false);
}

std::shared_ptr<const ReviewOperation> HeadlessReviewService::LaunchReviewFlow(
    const ReviewInfo& info) {
  ++launches;
  // The information is used up by the launch, whatever its outcome.
  const bool known = unusedTokens.erase(info.token) == 1;
  return Start(known ? launchResult : ReviewErrorCode::InvalidRequest, {}, true);
}

void HeadlessReviewService::Update() {
  for (Pending& entry : pending) {
    if (--entry.updatesLeft > 0) continue;
    entry.operation->Complete(entry.result, entry.info);
    if (entry.isLaunch && entry.result == ReviewErrorCode::NoError) ++dialogs;
  }
  std::erase_if(pending, [](const Pending& entry) { return entry.updatesLeft <= 0; });
}

}  // namespace engine
