#pragma once
#include <cstdint>

#include "engine/scene/Component.h"

namespace vorn {

// Turns its object about its parent's up axis so that what it carries (a roof glyph, a question
// mark) reads upright to the player whichever way the car faces; tilts of the parent still show.
// Turned again in a frame only when a pose up its chain (its own included) changed since.
class UprightOnScreen final : public engine::Component {
 protected:
  void OnEnable() override { Turn(); }
  void OnLateUpdate() override {
    if (ChainMovedSinceTurned()) Turn();
  }

 private:
  void Turn();
  [[nodiscard]] bool ChainMovedSinceTurned() const;

  std::uint64_t turnedAtStamp = 0;  // the latest pose stamp right after the last turn
};

}  // namespace vorn
