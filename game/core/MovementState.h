#pragma once

namespace vorn {

// What a car is doing. Values are fixed: events and saved diagnostics carry them as integers.
enum class MovementState { Idle = 0, Straight = 1, BackManeuver = 2, OnSpline = 3, OnSlot = 4 };

}  // namespace vorn
