#pragma once
#include <concepts>

#include "game/core/Vorn.h"
#include "game/gameplay/GameEndData.h"

namespace vorn {

// What the slot bar needs of the game-state machine, which lives in a module above this one.
class IGameEndService {
 public:
  virtual void WinGame(const GameEndData& gameEndData) = 0;
  virtual void FailGame(const GameEndData& gameEndData) = 0;

 protected:
  ~IGameEndService() = default;
};

// How the slot bar reaches the game-state machine. The game plugs it in once at start-up with
// `GameEndHooks::Use<GameStateSystem>()`; every lookup then goes through the registry, so the
// state machine is found (or made) on first use like any other system. Until something is
// plugged in, a level end is logged as an error and goes nowhere.
class GameEndHooks {
 public:
  template <class S>
  requires std::derived_from<S, IGameEndService>
  static void Use() noexcept {
    lookup = []() -> IGameEndService* { return Vorn::GetSystem<S>(); };
  }

  // Null when none is plugged in.
  [[nodiscard]] static IGameEndService* Service() { return lookup != nullptr ? lookup() : nullptr; }

  // Unplugs it (tests).
  static void Reset() noexcept { lookup = nullptr; }

 private:
  using Lookup = IGameEndService* (*)();
  static inline Lookup lookup = nullptr;
};

}  // namespace vorn
