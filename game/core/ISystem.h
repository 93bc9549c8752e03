#pragma once

namespace vorn {

// A long-lived service of the game: started once after its saved fields are loaded, stopped when
// it is destroyed while the game runs.
class ISystem {
 public:
  virtual void Initialize() = 0;
  virtual void DeInitialize() = 0;

 protected:
  ~ISystem() = default;
};

}  // namespace vorn
