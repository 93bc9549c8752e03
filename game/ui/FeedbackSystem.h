#pragma once

#include <algorithm>
#include <vector>

#include "engine/pool/PoolManager.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/core/BaseSystem.h"
#include "game/ui/IFeedback.h"

namespace vorn {

// Takes feedback pop-ups from their pools onto a canvas (the main canvas unless told), for the
// caller to set up (IFeedbackExtentions) and show.
class FeedbackSystem final : public BaseSystem<FeedbackSystem> {
 public:
  static constexpr const char* MISSING_TEMPLATE_ERROR =
      "Feedback prefab can not be found on feedbackPrefabs List. Please add prefab to list on "
      "FeedbackService!";

  // Authored: templates whose root is a feedback.
  std::vector<engine::Template> feedbackPrefabs;

  // The cached canvas, else the main canvas's, cached; null without one.
  [[nodiscard]] engine::Canvas* Canvas();

  // A T from the pool of `source`, or of the first template whose root is a T, under `onto`
  // (or Canvas()), keeping the template's local layout, drawn above its siblings. Null (and an
  // error in the log) when there is no template.
  template <class T>
  T* Create(engine::Canvas* onto = nullptr, const engine::Template* source = nullptr) {
    if (source == nullptr) {
      const auto found = std::find_if(feedbackPrefabs.begin(), feedbackPrefabs.end(),
                                      [](const engine::Template& t) { return t.RootIs<T>(); });
      if (found != feedbackPrefabs.end()) source = &*found;
    }
    if (onto == nullptr) onto = Canvas();
    if (source == nullptr) {
      LogMissingTemplate();
      return nullptr;
    }
    engine::Transform* parent = onto != nullptr ? &onto->GetTransform() : nullptr;
    T* feedback = dynamic_cast<T*>(&engine::PoolManager::Spawn(*source, parent, false));
    if (feedback != nullptr) feedback->GetTransform().SetAsLastSibling();
    return feedback;
  }

 private:
  static void LogMissingTemplate();

  engine::Ref<engine::Canvas> canvas;
};

}  // namespace vorn
