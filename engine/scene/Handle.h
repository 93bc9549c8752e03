#pragma once
#include <cstdint>
#include <vector>

#include "engine/context/Context.h"

namespace engine {

class Object;

// Index plus generation: the slot's generation moves on when its object is destroyed, so every
// handle taken before reads as empty afterwards. Slot 0 is never used: a zero handle is null.
struct HandleId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  friend bool operator==(HandleId, HandleId) = default;
};

// The handle slots of the current engine context's objects.
class HandleTable {
 public:
  static HandleId Acquire(Object* object);
  static void Release(HandleId id);
  [[nodiscard]] static Object* Resolve(HandleId id) {
    if (id.index == 0) return nullptr;  // a null handle needs no context
    const std::vector<Slot>& slots = Context::Current().Get<HandleTable>().slots_;
    if (id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  [[nodiscard]] static std::size_t LiveCount();
  // Instance ids of objects, unique within the context.
  [[nodiscard]] static std::uint64_t NextInstanceId();

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots_ = std::vector<Slot>(1);
  std::vector<std::uint32_t> freeSlots_;
  std::size_t liveCount_ = 0;
  std::uint64_t nextInstanceId_ = 1;
};

}  // namespace engine
