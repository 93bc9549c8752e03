#pragma once

#include "game/core/ILevelService.h"
#include "game/core/Vorn.h"

namespace vorn {

// The level service as the screens' buttons use it; without one nothing is ready and nothing
// loads.
[[nodiscard]] inline bool IsLevelReady() {
  const ILevelService* levels = Vorn::Service<ILevelService>();
  return levels != nullptr && levels->IsLevelReady();
}

inline void ConfigureAndLoadLevel() {
  if (ILevelService* levels = Vorn::Service<ILevelService>()) levels->ConfigureAndLoadLevel();
}

}  // namespace vorn
