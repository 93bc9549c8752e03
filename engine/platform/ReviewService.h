#pragma once

#include <memory>

#include "engine/platform/ReviewOperation.h"

namespace engine {

// The platform's in-app review service. Both calls return at once with an operation that
// completes on a later frame; the service alone decides whether a rating dialog really shows.
//
// Completion is driven by `Update`, which whoever owns the frame loop calls once per frame:
// operations complete inside Update, never inside the call that started them.
class ReviewService {
 public:
  virtual ~ReviewService() = default;

  // Asks for a review flow; on success the operation's Info is what LaunchReviewFlow needs.
  [[nodiscard]] virtual std::shared_ptr<const ReviewOperation> RequestReviewFlow() = 0;
  [[nodiscard]] virtual std::shared_ptr<const ReviewOperation> LaunchReviewFlow(
      const ReviewInfo& info) = 0;

  virtual void Update() = 0;

  // The installed service, else a built-in headless one. `Install` does not take ownership; it
  // returns the previously installed service (nullptr: none).
  [[nodiscard]] static ReviewService& Current();
  static ReviewService* Install(ReviewService* service);
};

}  // namespace engine
