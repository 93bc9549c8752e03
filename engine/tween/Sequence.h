#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens: each entry starts at a fixed time of the sequence. Entries are added
// before the sequence starts (in the frame it is created); later additions are ignored, as are
// tweens that already run, are in another sequence or are gone. Entries that start or finish at
// the same moment are handled in the order they were added.
class Sequence : public Tween {
 public:
  Sequence() = default;

  // Starts the tween at the current end of the sequence.
  Sequence Append(Tween tween) const;
  // Starts the tween together with the entry added last (append, join, insert or interval).
  Sequence Join(Tween tween) const;
  // Starts the tween at `time` seconds; may extend the sequence.
  Sequence Insert(float time, Tween tween) const;
  // Extends the sequence by `seconds` with nothing in it.
  Sequence AppendInterval(float seconds) const;
  Sequence AppendCallback(std::function<void()> callback) const;
  // Callbacks at the same time run in the order they were added.
  Sequence InsertCallback(float time, std::function<void()> callback) const;

 private:
  friend class TweenPool;
  using Tween::Tween;
};

}  // namespace engine
