/*
 * Folds the settings of the live groups from an object upward into one result, worked out anew at
 * each query, so a changed group counts from the next call.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) noexcept { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

CanvasGroup::Combined CanvasGroup::CombinedFor(const GameObject& object) {
  Combined combined;
  for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
    bool stop = false;
    for (const auto& component : o->Components()) {
      const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
      if (group == nullptr || !group->IsActiveAndEnabled()) continue;
      combined.alpha *= group->alpha_;
      combined.interactable = combined.interactable && group->interactable_;
      combined.blocksRaycasts = combined.blocksRaycasts && group->blocksRaycasts_;
      // Stopping waits for the end of the object, so other groups beside this one still count.
      // With alpha 0.5 here and 0.5 above, the result is 0.25, or 0.5 if this one ignores parents.
      stop = stop || group->ignoreParentGroups_;
    }
    if (stop) break;
  }
  return combined;
}

}  // namespace engine
