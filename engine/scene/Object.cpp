/*
 * Ties each object's lifetime to a handle slot and gives two ways to end it: queued through
 * Lifecycle, or at once through the subclass's DestroyNow.
 */
#include "engine/scene/Object.h"

#include "engine/scene/Lifecycle.h"

namespace engine {

Object::Object(std::string name)
    : name_(std::move(name)),
      instanceId_(HandleTable::NextInstanceId()),
      handle_(HandleTable::Acquire(this)) {}

Object::~Object() { HandleTable::Release(handle_); }

void Object::Destroy(Object* object) {
  // The flag keeps an object from being queued twice.
  if (object == nullptr || object->destroyRequested_) return;
  object->destroyRequested_ = true;
  Lifecycle::QueueDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
  if (object == nullptr) return;
  object->destroyRequested_ = true;
  object->DestroyNow();
}

}  // namespace engine
