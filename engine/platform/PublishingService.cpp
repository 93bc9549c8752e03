/*
 * Names rewarded-video outcomes and forwards the service lookup and installation to the current
 * context's slot.
 */
#include "engine/platform/PublishingService.h"

#include <utility>

#include "engine/platform/HeadlessPublishingService.h"
#include "engine/platform/InstalledService.h"

namespace engine {
std::string_view RewardedOutcomeName(RewardedOutcome outcome) noexcept {
  switch (outcome) {
    case RewardedOutcome::Failed:
      return "Failed";
    case RewardedOutcome::Skipped:
      return "Skipped";
    case RewardedOutcome::Finished:
      return "Finished";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "Unknown";
}

PublishingService& PublishingService::Current() {
  return InstalledService<PublishingService, HeadlessPublishingService>::Current();
}

// Needs the same template arguments as `Current`: another fallback type would select another slot.
PublishingService* PublishingService::Install(PublishingService* service) {
  return InstalledService<PublishingService, HeadlessPublishingService>::Install(service);
}

}  // namespace engine
