#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class Object;

// Index plus generation: the slot's generation moves on when its object is destroyed, so every
// handle taken before reads as empty afterwards. Slot 0 is never used: a zero handle is null.
struct HandleId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  friend bool operator==(HandleId, HandleId) = default;
};

class HandleTable {
 public:
  static HandleId Acquire(Object* object);
  static void Release(HandleId id);
  [[nodiscard]] static Object* Resolve(HandleId id) noexcept {
    auto& s = Slots();
    if (id.index == 0 || id.index >= s.size()) return nullptr;
    const Slot& slot = s[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  [[nodiscard]] static std::size_t LiveCount() noexcept;

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots() noexcept;
};

}  // namespace engine
