#pragma once

namespace vorn {

// Which halves of the loading window's fade a load plays.
enum class LoadingType {
  None = 0,      // no loading window
  InAndOut = 1,  // show it before the load and hide it after
  InOnly = 2,    // show it before the load and leave it shown
  OutOnly = 3,   // only hide it after the load (something else showed it)
};

}  // namespace vorn
