/*
 * Keeps one process-wide table of function pairs, so that every tracked list can be cleared or
 * counted without knowing its event type.
 */
#include "game/core/EventManager.h"

namespace vorn {
namespace {

struct TrackedList {
  void (*clear)();
  std::size_t (*count)();
};

std::vector<TrackedList>& TrackedLists() {
  static std::vector<TrackedList> lists;
  return lists;
}

}  // namespace

void EventManager::Track(ClearFunction clear, CountFunction count) {
  TrackedLists().push_back({clear, count});
}

void EventManager::Reset() {
  std::vector<TrackedList> lists;
  // Emptied before any clear runs, so a Track call made meanwhile cannot invalidate the loop.
  lists.swap(TrackedLists());
  for (const TrackedList& list : lists) list.clear();
}

std::size_t EventManager::HandlerCount() {
  std::size_t total = 0;
  for (const TrackedList& list : TrackedLists()) total += list.count();
  return total;
}

}  // namespace vorn
