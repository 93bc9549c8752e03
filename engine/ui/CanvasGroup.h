#pragma once
#include "engine/scene/Component.h"

namespace engine {

class GameObject;

// Settings shared by a UI subtree. Groups combine down the hierarchy: alphas multiply,
// interactable and blocksRaycasts hold only if every group above says so. A group that ignores
// parent groups starts the combination afresh. Only active and enabled groups count.
class CanvasGroup final : public Component {
 public:
  [[nodiscard]] float Alpha() const noexcept { return alpha_; }
  // Clamped to 0..1.
  void SetAlpha(float alpha) noexcept;
  [[nodiscard]] bool Interactable() const noexcept { return interactable_; }
  void SetInteractable(bool interactable) noexcept { interactable_ = interactable; }
  // False lets pointers through the subtree to whatever lies below.
  [[nodiscard]] bool BlocksRaycasts() const noexcept { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) noexcept { blocksRaycasts_ = blocks; }
  [[nodiscard]] bool IgnoreParentGroups() const noexcept { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool ignore) noexcept { ignoreParentGroups_ = ignore; }

  // The combined values for an object, from the groups on it and above it.
  struct Combined {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  [[nodiscard]] static Combined CombinedFor(const GameObject& object);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
