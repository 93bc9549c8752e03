#pragma once
#include "game/core/Vorn.h"

namespace vorn {

// Binds an interface to one object for the lifetime of this scope and puts the previous binding
// back afterwards (tests):
//   FakeSaveSystem saves;
//   vorn::ScopedService<vorn::ISaveService> use(saves);
template <class I>
class ScopedService {
 public:
  explicit ScopedService(I& service) : previous_(Vorn::InstallService<I>(service)) {}
  ~ScopedService() { Vorn::RestoreService<I>(previous_); }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;

 private:
  ServiceBinding previous_;
};

}  // namespace vorn
