#include "engine/scene/Handle.h"

namespace engine {
namespace {
std::vector<std::uint32_t> freeSlots;
std::size_t liveCount = 0;
}  // namespace

std::vector<HandleTable::Slot>& HandleTable::Slots() noexcept {
  static std::vector<Slot> slots(1);
  return slots;
}

HandleId HandleTable::Acquire(Object* object) {
  auto& s = Slots();
  std::uint32_t index;
  if (!freeSlots.empty()) {
    index = freeSlots.back();
    freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(s.size());
    s.emplace_back();
  }
  s[index].object = object;
  ++liveCount;
  return {index, s[index].generation};
}

void HandleTable::Release(HandleId id) {
  auto& s = Slots();
  if (id.index == 0 || id.index >= s.size() || s[id.index].generation != id.generation) return;
  s[id.index].object = nullptr;
  ++s[id.index].generation;
  freeSlots.push_back(id.index);
  --liveCount;
}

std::size_t HandleTable::LiveCount() noexcept { return liveCount; }

}  // namespace engine
