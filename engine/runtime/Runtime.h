#pragma once

namespace engine {

// The composition root of the engine: plugs every facility into the frame loop and tears the
// whole engine state down again. The app calls Install once; tests get a fresh engine per test.
class Runtime {
 public:
  // Registers the facilities' frame-loop phases. Safe to call again after Reset.
  static void Install();
  // Destroys all scenes, objects, routines and tweens and forgets every registration.
  static void Reset();
};

}  // namespace engine
