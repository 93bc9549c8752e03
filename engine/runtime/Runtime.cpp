#include "engine/runtime/Runtime.h"

#include "engine/loop/FrameLoop.h"
#include "engine/pool/PoolManager.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"

namespace engine {

void Runtime::Install() {}

void Runtime::Reset() {
  PoolManager::Reset();
  SceneManager::Reset();
  Lifecycle::Reset();
  FrameLoop::Reset();
}

}  // namespace engine
