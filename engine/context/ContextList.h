#pragma once
#include <algorithm>
#include <vector>

#include "engine/context/Context.h"

namespace engine {

// The live objects of one class in the current engine context, in the order they joined, so that
// finding them does not walk the scene. An object joins when made and leaves when destroyed.
template <class T>
class ContextList {
 public:
  static void Join(T& item) { Current().push_back(&item); }
  static void Leave(T& item) {
    // The list may be gone already when the context itself is being torn down.
    const Context* context = Context::CurrentOrNull();
    Items* items = context != nullptr ? context->Find<Items>() : nullptr;
    if (items == nullptr) return;
    items->all.erase(std::remove(items->all.begin(), items->all.end(), &item), items->all.end());
  }
  [[nodiscard]] static const std::vector<T*>& All() { return Current(); }

 private:
  struct Items {
    std::vector<T*> all;
  };
  static std::vector<T*>& Current() { return Context::Current().Get<Items>().all; }
};

}  // namespace engine
