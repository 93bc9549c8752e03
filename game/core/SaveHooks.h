#pragma once
#include <concepts>

#include "game/core/ISaveService.h"
#include "game/core/Vorn.h"

namespace vorn {

// How systems reach the save system, which lives in a module above this one. The game plugs it
// in once at start-up with `SaveHooks::Use<SaveSystem>()`; from then on every lookup goes through
// the registry like any other (`Vorn::GetSystem<SaveSystem>()`), so the first system to
// initialise pulls the save system forward. Until something is plugged in, the save steps of the
// lifecycle do nothing.
class SaveHooks {
 public:
  template <class S>
  requires std::derived_from<S, ISaveService>
  static void Use() noexcept {
    lookup = []() -> ISaveService* { return Vorn::GetSystem<S>(); };
  }

  // Finds (creating and initialising it if needed) the save system; null when none is plugged in.
  [[nodiscard]] static ISaveService* Service() { return lookup != nullptr ? lookup() : nullptr; }

  // Unplugs the save system (tests).
  static void Reset() noexcept { lookup = nullptr; }

 private:
  using Lookup = ISaveService* (*)();
  static inline Lookup lookup = nullptr;
};

}  // namespace vorn
