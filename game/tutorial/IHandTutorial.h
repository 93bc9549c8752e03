#pragma once

namespace vorn {

// Marks a window as a hand tutorial, so that TutorialSystem can pick hand tutorials out of the
// window list. Not derived from IWindow: the window base already is one, and a second IWindow
// base would make a tutorial's window interface ambiguous to the lookups by interface.
class IHandTutorial {
 protected:
  virtual ~IHandTutorial() = default;
};

}  // namespace vorn
