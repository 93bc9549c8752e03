#include "engine/runtime/Runtime.h"

#include "engine/loop/FrameLoop.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"

namespace engine {

void Runtime::Install() { Physics::Install(); }

void Runtime::Reset() {
  SceneManager::Reset();
  Lifecycle::Reset();
  Physics::Reset();
  FrameLoop::Reset();
}

}  // namespace engine
