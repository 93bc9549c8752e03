#pragma once

namespace vorn {

// The colour of a car.
enum class MatchObjectType {
  Blue = 1,
  Green = 2,
  Orange = 3,
  Purple = 4,
  Red = 5,
  Yellow = 6,
  DarkBlue = 7,
};

}  // namespace vorn
