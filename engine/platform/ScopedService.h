#pragma once

namespace engine {

// Installs a service for the lifetime of this object and puts the previous one back afterwards:
//   engine::HeadlessHaptics haptics;
//   engine::ScopedService<engine::HapticsService> use(haptics);
// Works with every service that has static Install (SettingsStore, HapticsService,
// ReviewService, PublishingService, UrlOpener). The service must outlive the scope.
template <typename Service>
class ScopedService {
 public:
  explicit ScopedService(Service& service) : previous(Service::Install(&service)) {}
  ~ScopedService() { Service::Install(previous); }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;

 private:
  Service* previous;
};

}  // namespace engine
