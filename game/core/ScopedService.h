#pragma once
#include <cstdint>

#include "engine/context/Context.h"
#include "game/core/Vorn.h"

namespace vorn {

// Binds an interface to one object for the lifetime of this scope and puts the previous binding
// back afterwards (tests):
//   FakeSaveSystem saves;
//   vorn::ScopedService<vorn::ISaveService> use(saves);
template <class I>
class ScopedService {
 public:
  explicit ScopedService(I& service)
      : context_(engine::Context::Current().Serial()),
        previous_(Vorn::InstallService<I>(service)) {}
  // Puts the previous binding back only into the run it bound in, if that is still current.
  ~ScopedService() {
    if (engine::Context::IsCurrent(context_)) Vorn::RestoreService<I>(previous_);
  }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;

 private:
  std::uint64_t context_;
  ServiceBinding previous_;
};

}  // namespace vorn
