/*
 * Forwards both static calls to one InstalledService pairing, so what Install puts in is what
 * Current finds, with HeadlessReviewService as the fallback.
 */
#include "engine/platform/ReviewService.h"

#include <utility>

#include "engine/platform/HeadlessReviewService.h"
#include "engine/platform/InstalledService.h"

namespace engine {
ReviewService& ReviewService::Current() {
  return InstalledService<ReviewService, HeadlessReviewService>::Current();
}

ReviewService* ReviewService::Install(ReviewService* service) {
  return InstalledService<ReviewService, HeadlessReviewService>::Install(service);
}

}  // namespace engine
