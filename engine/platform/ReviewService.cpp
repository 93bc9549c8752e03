#include "engine/platform/ReviewService.h"

#include <utility>

#include "engine/platform/HeadlessReviewService.h"

namespace engine {
namespace {

ReviewService* installed = nullptr;

}  // namespace

ReviewService& ReviewService::Current() {
  if (installed != nullptr) return *installed;
  static HeadlessReviewService fallback;
  return fallback;
}

ReviewService* ReviewService::Install(ReviewService* service) noexcept {
  return std::exchange(installed, service);
}

}  // namespace engine
