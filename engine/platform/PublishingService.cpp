#include "engine/platform/PublishingService.h"

#include <utility>

#include "engine/platform/HeadlessPublishingService.h"

namespace engine {
namespace {

PublishingService* installed = nullptr;

}  // namespace

std::string_view RewardedOutcomeName(RewardedOutcome outcome) noexcept {
  switch (outcome) {
    case RewardedOutcome::Failed:
      return "Failed";
    case RewardedOutcome::Skipped:
      return "Skipped";
    case RewardedOutcome::Finished:
      return "Finished";
  }
  return "Unknown";
}

PublishingService& PublishingService::Current() {
  if (installed != nullptr) return *installed;
  static HeadlessPublishingService fallback;
  return fallback;
}

PublishingService* PublishingService::Install(PublishingService* service) noexcept {
  return std::exchange(installed, service);
}

}  // namespace engine
