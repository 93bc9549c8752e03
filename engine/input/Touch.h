#pragma once
#include <functional>
#include <vector>

#include "engine/input/Finger.h"
#include "engine/scene/Math.h"

namespace engine {

enum class FingerEvent { Down, Update, Tap, Up };

// The touch library. A platform source (the desktop mouse and touch screen, or a test) reports
// raw finger events with Inject*; they are queued and processed once per frame in the frame
// loop's input phase, in the order they came:
//   down    a new finger: its UI pointer-down notification, then the Down callbacks;
//   move    the finger's position changes (no callback of its own);
//   up      the finger is marked as leaving.
// Then every finger that is down gets the Update callbacks, in down order. That includes a
// finger in its down frame and one that leaves this frame (with its final position), so a
// touch gets at least one update. Then, for every finger leaving, in the order of the ups: its
// UI pointer-up (and click) notifications, the Tap callbacks if the release is a tap, then the
// Up callbacks; the record is dropped after them.
// A tap: the finger leaves within TAP_SECONDS of real time after its down, and it never got
// TAP_PIXELS (at the screen's reference density, scaled with Screen::Dpi) away from where it
// started.
class Touch {
 public:
  static constexpr float TAP_SECONDS = 0.25f;
  static constexpr float TAP_PIXELS = 25;

  using Listener = std::function<void(Finger&)>;
  // Listeners run in the order added; one added or removed while callbacks run takes effect
  // with the next event.
  static int AddListener(FingerEvent event, Listener listener);
  static void RemoveListener(int id);

  // Raw events. A down for a finger already down is ignored, and so are a move or an up for a
  // finger that is not down. An up without a position leaves where the finger last was.
  static void InjectDown(int index, Vec2 screenPosition);
  static void InjectMove(int index, Vec2 screenPosition);
  static void InjectUp(int index);
  static void InjectUp(int index, Vec2 screenPosition);

  // The fingers down now, in down order.
  [[nodiscard]] static std::vector<Finger*> Fingers();
  [[nodiscard]] static Finger* FindFinger(int index);

  // Processes the queued events; the input phase runs it once per frame.
  static void Update();

  static void Install();
};

}  // namespace engine
