#pragma once

#include "game/core/SaveVisitor.h"

namespace vorn {

// Something whose fields persist in the save data. `Load` and `Save` hand the object to the save
// system, which calls `PostLoad` after copying saved values in and `PreSave` before copying the
// fields out.
class ISavable {
 public:
  virtual void PostLoad() = 0;
  virtual void Load() = 0;
  virtual void PreSave() = 0;
  virtual void Save() = 0;
  // The one place that lists the saved fields with their keys:
  //   visitor.Field("Vorn.Level.CurrentLevelNumber", currentLevelNumber);
  virtual void VisitSaved(SaveVisitor& visitor) = 0;

 protected:
  ~ISavable() = default;
};

}  // namespace vorn
