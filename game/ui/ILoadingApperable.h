#pragma once

#include "engine/routine/Task.h"
#include "engine/scene/Ref.h"
#include "game/ui/LoadingType.h"

namespace vorn {

class LoadingWindow;

// Shows and hides the loading window around a load. Both routines finish at once when there is
// no window or the type does not include that half.
class ILoadingApperable {
 public:
  virtual engine::Routine AppearLoadingWindow(LoadingWindow* loadingWindow,
                                              LoadingType loadingType) = 0;
  virtual engine::Routine DisappearLoadingWindow(LoadingWindow* loadingWindow,
                                                 LoadingType loadingType) = 0;

 protected:
  ~ILoadingApperable() = default;
};

// The behaviour every ILoadingApperable shares: appear for InAndOut and InOnly and wait until
// visible; disappear (object left active) for InAndOut and OutOnly and wait until hidden. A
// window destroyed while it is waited for ends the wait.
struct LoadingCover {
  static engine::Routine Appear(engine::Ref<LoadingWindow> loadingWindow, LoadingType loadingType);
  static engine::Routine Disappear(engine::Ref<LoadingWindow> loadingWindow,
                                   LoadingType loadingType);
};

}  // namespace vorn
