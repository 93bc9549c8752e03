#pragma once

namespace vorn {

// How a car reacts to something in its way: a Stopper makes it bump and stop, a Waiter makes it
// wait until the way is clear.
enum class ObstacleType { Stopper = 0, Waiter = 1 };

}  // namespace vorn
