#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Handle.h"

namespace engine {

// Base of everything that lives in a scene (game objects and components): a name, a unique
// instance id and a handle slot that checked references resolve through.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  [[nodiscard]] const std::string& Name() const noexcept { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] std::uint64_t InstanceId() const noexcept { return instanceId_; }
  [[nodiscard]] HandleId Handle() const noexcept { return handle_; }
  // Destroy was asked for; the object still works until the end of the frame.
  [[nodiscard]] bool IsDestroyRequested() const noexcept { return destroyRequested_; }

  // Destroys at the end of the current frame (game objects with their children and components).
  static void Destroy(Object* object);
  // Destroys now. Safe from hooks; a second destroy of the same object is ignored.
  static void DestroyImmediate(Object* object);

 protected:
  explicit Object(std::string name);
  virtual void DestroyNow() = 0;

 private:
  friend class Lifecycle;
  std::string name_;
  std::uint64_t instanceId_;
  HandleId handle_;
  bool destroyRequested_ = false;
};

}  // namespace engine
