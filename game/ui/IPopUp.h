#pragma once

#include "game/ui/IWindow.h"

namespace vorn {

// A window that opens over the current screen, closes when its background is tapped and is
// destroyed once closed.
class IPopUp : public virtual IWindow {
 public:
  virtual void OnBackgroundTap() = 0;

 protected:
  ~IPopUp() = default;
};

}  // namespace vorn
