#pragma once

#include "game/core/ISavable.h"

namespace vorn {

// What the system lifecycle needs of the save system. The save system is a system itself, with
// its own `Load()` and `Save()`: it brings them back into scope beside these with
// `using BaseSystem::Load; using BaseSystem::Save;`.
class ISaveService {
 public:
  // Remembers `source` as savable and writes its current field values under keys still absent.
  virtual void SaveDefaults(ISavable& source) = 0;
  // Copies saved values into the fields of `target`, then calls its `PostLoad`.
  virtual void Load(ISavable& target) = 0;
  // Calls `PreSave` of `source`, then copies its fields into the save data (in memory only).
  virtual void Save(ISavable& source) = 0;
  // Saves every savable, writes the save file and its backup and makes both durable: for
  // moments whose loss a player would notice (a won level).
  virtual void SaveAllAndWrite() = 0;

 protected:
  ~ISaveService() = default;
};

}  // namespace vorn
