/*
 * Names review error codes and settles an operation's result, which can happen only once.
 */
#include "engine/platform/ReviewOperation.h"

namespace engine {

std::string_view ReviewErrorCodeName(ReviewErrorCode code) noexcept {
  switch (code) {
    case ReviewErrorCode::NoError:
      return "NoError";
    case ReviewErrorCode::ServiceUnavailable:
      return "ServiceUnavailable";
    case ReviewErrorCode::NetworkError:
      return "NetworkError";
    case ReviewErrorCode::InvalidRequest:
      return "InvalidRequest";
    case ReviewErrorCode::InternalError:
      return "InternalError";
  }
  return "Unknown";
}

void ReviewOperation::Complete(ReviewErrorCode result, ReviewInfo resultInfo) noexcept {
  // The first completion wins; a later one changes neither the error nor the info.
  if (done_) return;
  done_ = true;
  error_ = result;
  // A failure stores a default `ReviewInfo` whatever was passed in.
  info_ = result == ReviewErrorCode::NoError ? resultInfo : ReviewInfo{};
}

}  // namespace engine
