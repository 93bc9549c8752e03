#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The review service's named error codes.
enum class ReviewErrorCode {
  NoError,
  ServiceUnavailable,  // no review service on this device or account
  NetworkError,
  InvalidRequest,  // launched with review information that was not (or no longer) valid
  InternalError,
};

[[nodiscard]] std::string_view ReviewErrorCodeName(ReviewErrorCode code) noexcept;

// What a successful review-flow request yields; launching the flow consumes it.
struct ReviewInfo {
  std::uint64_t token = 0;

  [[nodiscard]] bool IsValid() const noexcept { return token != 0; }
};

// One asynchronous review-service call. The caller polls `IsDone` once per frame (a routine's
// wait-until); the service completes it on a later frame. Callers hold it as a pointer to const,
// so only the service can complete it.
class ReviewOperation {
 public:
  [[nodiscard]] bool IsDone() const noexcept { return done_; }
  // NoError until done, then the outcome.
  [[nodiscard]] ReviewErrorCode Error() const noexcept { return error_; }
  // Valid once a review-flow request has completed without error.
  [[nodiscard]] const ReviewInfo& Info() const noexcept { return info_; }

  // For services. Only the first completion counts.
  void Complete(ReviewErrorCode result, ReviewInfo resultInfo = {}) noexcept;

 private:
  bool done_ = false;
  ReviewErrorCode error_ = ReviewErrorCode::NoError;
  ReviewInfo info_;
};

}  // namespace engine
