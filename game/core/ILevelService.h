#pragma once

namespace vorn {

// What screens, buttons and the scene system need of the level system, which lives in a module
// above them.
class ILevelService {
 public:
  virtual void ConfigureAndLoadLevel() = 0;
  [[nodiscard]] virtual int HighestLevelNumber() const = 0;
  // A level is loaded and no other load has been asked for since. The buttons that load a
  // level take a press only then, so that a second press never starts an overlapping load.
  [[nodiscard]] virtual bool IsLevelReady() const = 0;

 protected:
  ~ILevelService() = default;
};

}  // namespace vorn
