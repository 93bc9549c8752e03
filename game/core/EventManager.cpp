#include "game/core/EventManager.h"

namespace vorn {
namespace {

std::vector<void (*)()>& TrackedLists() {
  static std::vector<void (*)()> lists;
  return lists;
}

}  // namespace

void EventManager::Track(ClearFunction clear) { TrackedLists().push_back(clear); }

void EventManager::Reset() {
  std::vector<void (*)()> lists;
  lists.swap(TrackedLists());
  for (ClearFunction clear : lists) clear();
}

}  // namespace vorn
