#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Base of the UI controls that react to the player. A control is interactable when its own
// flag is set, it is active and enabled, and the canvas groups above it allow interaction.
class Selectable : public Component {
 public:
  [[nodiscard]] bool Interactable() const noexcept { return interactable_; }
  void SetInteractable(bool interactable) noexcept { interactable_ = interactable; }
  [[nodiscard]] bool IsInteractable() const;

 private:
  bool interactable_ = true;
};

}  // namespace engine
