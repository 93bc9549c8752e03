/*
 * Gives objects ids made of a slot index and a generation, kept in the current context's table.
 * Freed slots are reused, last freed first, and the raised generation keeps an old id from
 * matching the new object.
 */
#include "engine/scene/Handle.h"

namespace engine {

HandleId HandleTable::Acquire(Object* object) {
  HandleTable& table = Context::Current().Get<HandleTable>();
  std::vector<Slot>& slots = table.slots_;
  std::uint32_t index;
  if (!table.freeSlots_.empty()) {
    index = table.freeSlots_.back();
    table.freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[index].object = object;
  ++table.liveCount_;
  return {index, slots[index].generation};
}

void HandleTable::Release(HandleId id) {
  HandleTable& table = Context::Current().Get<HandleTable>();
  std::vector<Slot>& slots = table.slots_;
  // A second release of the same id is ignored: releasing {5, 2} leaves slot 5 at generation 3, so
  // {5, 2} no longer matches.
  if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation)
    return;
  slots[id.index].object = nullptr;
  ++slots[id.index].generation;
  table.freeSlots_.push_back(id.index);
  --table.liveCount_;
}

std::size_t HandleTable::LiveCount() { return Context::Current().Get<HandleTable>().liveCount_; }

std::uint64_t HandleTable::NextInstanceId() {
  return Context::Current().Get<HandleTable>().nextInstanceId_++;
}

}  // namespace engine
