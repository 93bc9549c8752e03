/*
 * Forwards show and hide calls to a window and ignores a null one, so callers can pass a lookup's
 * result unchecked.
 */
#pragma once

#include <optional>

#include "game/ui/IWindow.h"

namespace vorn {

// Null-safe show and hide for any window.
struct IWindowExtentions {
  static void Show(IWindow* iWindow, std::optional<float> delay = {},
                   std::optional<float> duration = {}) {
    if (iWindow != nullptr) iWindow->Appear(delay, duration);
  }
  static void Hide(IWindow* iWindow, std::optional<float> delay = {},
                   std::optional<float> duration = {}) {
    // False leaves the object active once hidden.
    if (iWindow != nullptr) iWindow->Disappear(delay, duration, false);
  }
};

}  // namespace vorn
