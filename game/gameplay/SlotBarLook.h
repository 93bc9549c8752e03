#pragma once
#include "engine/scene/Template.h"

namespace engine {
class GameObject;
}

namespace vorn {

class SlotsHandler;

// How the slot bar looks: a tray with one bay per slot, and the burst of confetti and stars a
// merge sets off.
class SlotBarLook {
 public:
  // Adds the tray under the bar, its bays where the handler's slots are; a tray built before
  // (for fewer slots) goes.
  static void Build(engine::GameObject& bar, const SlotsHandler& slots);
  // One burst, played once where it is made.
  [[nodiscard]] static engine::Template MergeBurst();
};

}  // namespace vorn
