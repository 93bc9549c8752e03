/*
 * Start queues an operation whose result is already decided, and Update counts each entry down and
 * then completes it. Tokens link the two steps: a successful request issues one and a launch
 * spends it.
 */
#include "engine/platform/HeadlessReviewService.h"

#include <vector>

namespace engine {

void HeadlessReviewService::SetLatency(int updates) noexcept {
  if (updates >= 1) latency_ = updates;
}

std::shared_ptr<const ReviewOperation> HeadlessReviewService::Start(ReviewErrorCode result,
                                                                    ReviewInfo info,
                                                                    bool isLaunch) {
  auto operation = std::make_shared<ReviewOperation>();
  // The latency is copied into the entry, so a later SetLatency leaves it unchanged.
  pending_.push_back({operation, latency_, result, info, isLaunch});
  return operation;
}

std::shared_ptr<const ReviewOperation> HeadlessReviewService::RequestReviewFlow() {
  ++requests_;
  ReviewInfo info;
  if (requestResult_ == ReviewErrorCode::NoError) {
    info.token = ++lastToken_;
    unusedTokens_.insert(info.token);
  }
  return Start(requestResult_, info, false);
}

std::shared_ptr<const ReviewOperation> HeadlessReviewService::LaunchReviewFlow(
    const ReviewInfo& info) {
  ++launches_;
  // The information is used up by the launch, whatever its outcome.
  const bool known = unusedTokens_.erase(info.token) == 1;
  return Start(known ? launchResult_ : ReviewErrorCode::InvalidRequest, {}, true);
}

void HeadlessReviewService::Update() {
  for (Pending& entry : pending_) {
    // With a latency of 2, the first Update leaves 1 and the second reaches 0 and completes.
    if (--entry.updatesLeft > 0) continue;
    entry.operation->Complete(entry.result, entry.info);
    if (entry.isLaunch && entry.result == ReviewErrorCode::NoError) ++dialogs_;
  }
  // Finished entries go after the loop, since erasing inside it would invalidate the iteration.
  std::erase_if(pending_, [](const Pending& entry) { return entry.updatesLeft <= 0; });
}

}  // namespace engine
