#pragma once
#include <memory>

#include "engine/context/Context.h"

namespace engine {

// One run of the engine: owns an engine context (frame loop, lifecycle, scenes, routines, tweens,
// pools, physics world, assets, input, services and whatever the game keeps there), makes it
// current on the creating thread and plugs every facility into its frame loop. Destroying the
// runtime tears the whole run down and puts back the context that was current before. One per
// thread at a time is in use; runtimes on different threads run independent games.
class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  [[nodiscard]] Context& GetContext() const noexcept { return *context_; }

 private:
  std::unique_ptr<Context> context_;
  Context* previous_;
};

}  // namespace engine
