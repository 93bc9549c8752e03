#pragma once

namespace vorn {

// What screens, buttons and the scene system need of the level system, which lives in a module
// above them.
class ILevelService {
 public:
  virtual void ConfigureAndLoadLevel() = 0;
  [[nodiscard]] virtual int HighestLevelNumber() const = 0;

 protected:
  ~ILevelService() = default;
};

}  // namespace vorn
