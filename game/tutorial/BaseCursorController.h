#pragma once

#include "engine/scene/Component.h"

namespace vorn {

// Drives one cursor among its children.
class BaseCursorController : public engine::Component {
 public:
  virtual void Initialize() = 0;
  virtual void DeInitialize() = 0;
  virtual void SetActive(bool activate) = 0;
};

}  // namespace vorn
