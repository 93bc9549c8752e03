#pragma once

#include <concepts>

#include "game/core/Vorn.h"

namespace vorn {

// How screens, buttons and the scene system reach the level system, which lives in a module
// above this one. The game plugs it in once at start-up with `LevelHooks::Use<LevelSystem>()`;
// until then a load request does nothing and the level number reads 1.
class LevelHooks {
 public:
  template <class L>
  requires requires(L& l) {
    l.ConfigureAndLoadLevel();
    { l.HighestLevelNumber() } -> std::convertible_to<int>;
  }
  static void Use() noexcept {
    configureAndLoadLevel = [] {
      if (L* system = Vorn::GetSystem<L>()) system->ConfigureAndLoadLevel();
    };
    highestLevelNumber = []() -> int {
      L* system = Vorn::GetSystem<L>();
      return system != nullptr ? system->HighestLevelNumber() : 1;
    };
  }
  static void ConfigureAndLoadLevel() {
    if (configureAndLoadLevel != nullptr) configureAndLoadLevel();
  }
  [[nodiscard]] static int HighestLevelNumber() {
    return highestLevelNumber != nullptr ? highestLevelNumber() : 1;
  }
  // Unplugs the level system (tests).
  static void Reset() noexcept {
    configureAndLoadLevel = nullptr;
    highestLevelNumber = nullptr;
  }

 private:
  static inline void (*configureAndLoadLevel)() = nullptr;
  static inline int (*highestLevelNumber)() = nullptr;
};

}  // namespace vorn
