#pragma once

#include <concepts>

#include "game/core/Vorn.h"

namespace vorn {

// How screens, buttons and the scene system reach the level system, which lives in a module
// above this one. The game plugs it in once at start-up with `LevelHooks::Use<LevelSystem>()`;
// until then a load request does nothing, the level number reads 1 and no level is ready.
class LevelHooks {
 public:
  template <class L>
  requires requires(L& l) {
    l.ConfigureAndLoadLevel();
    { l.HighestLevelNumber() } -> std::convertible_to<int>;
    { l.IsLevelReady() } -> std::convertible_to<bool>;
  }
  static void Use() noexcept {
    configureAndLoadLevel = [] {
      if (L* system = Vorn::GetSystem<L>()) system->ConfigureAndLoadLevel();
    };
    highestLevelNumber = []() -> int {
      L* system = Vorn::GetSystem<L>();
      return system != nullptr ? system->HighestLevelNumber() : 1;
    };
    isLevelReady = [] {
      L* system = Vorn::GetSystem<L>();
      return system != nullptr && system->IsLevelReady();
    };
  }
  static void ConfigureAndLoadLevel() {
    if (configureAndLoadLevel != nullptr) configureAndLoadLevel();
  }
  [[nodiscard]] static int HighestLevelNumber() {
    return highestLevelNumber != nullptr ? highestLevelNumber() : 1;
  }
  // A level is loaded and no other load has been asked for since: the buttons that load a
  // level take a press only then, so a second press never starts an overlapping load.
  [[nodiscard]] static bool IsLevelReady() { return isLevelReady != nullptr && isLevelReady(); }
  // Unplugs the level system (tests).
  static void Reset() noexcept {
    configureAndLoadLevel = nullptr;
    highestLevelNumber = nullptr;
    isLevelReady = nullptr;
  }

 private:
  static inline void (*configureAndLoadLevel)() = nullptr;
  static inline int (*highestLevelNumber)() = nullptr;
  static inline bool (*isLevelReady)() = nullptr;
};

}  // namespace vorn
