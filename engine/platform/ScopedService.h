#pragma once
#include <cstdint>

#include "engine/context/Context.h"

namespace engine {

// Installs a service for the lifetime of this object and puts the previous one back afterwards:
//   engine::HeadlessHaptics haptics;
//   engine::ScopedService<engine::HapticsService> use(haptics);
// Works with every service that has static Install (SettingsStore, HapticsService,
// ReviewService, PublishingService, UrlOpener). The service must outlive the scope. It is put
// back only into the engine context it was installed in, if that run is still current.
template <typename Service>
class ScopedService {
 public:
  explicit ScopedService(Service& service)
      : context(Context::Current().Serial()), previous(Service::Install(&service)) {}
  ~ScopedService() {
    if (Context::IsCurrent(context)) Service::Install(previous);
  }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;

 private:
  std::uint64_t context;
  Service* previous;
};

}  // namespace engine
