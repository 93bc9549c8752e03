#pragma once
#include <utility>

#include "engine/context/Context.h"

namespace engine {

// The per-context slot behind a platform service's Current and Install: the installed service
// (not owned), else a built-in headless one made with the context.
template <class Service, class Fallback>
class InstalledService {
 public:
  [[nodiscard]] static Service& Current() {
    InstalledService& slot = Context::Current().Get<InstalledService>();
    return slot.installed_ != nullptr ? *slot.installed_ : slot.fallback_;
  }
  static Service* Install(Service* service) {
    return std::exchange(Context::Current().Get<InstalledService>().installed_, service);
  }

 private:
  Service* installed_ = nullptr;
  Fallback fallback_;
};

}  // namespace engine
