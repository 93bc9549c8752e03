#pragma once
// Internal to engine/tween: what each kind of transform tween reads when it starts and writes
// at every step.
#include <random>

#include "engine/tween/TweenEntry.h"

namespace engine {

class Transform;

// Reads the start value from the transform; punches and shakes also lay out their swings.
void StartTransformKind(TweenEntry& e, const Transform& transform, std::minstd_rand& random);
// Writes the value at `eased` (0 at the start, 1 at the end) to the transform.
void ApplyTransformKind(const TweenEntry& e, Transform& transform, float eased);

}  // namespace engine
