#pragma once
#include <string>
#include <string_view>

#include "game/core/SaveRecord.h"

namespace vorn {

// Walks the saved fields of one object. A savable type lists each field once with its save key,
// used exactly as written; the save side decides per pass whether it reads the field (loading),
// writes it (saving) or writes it only where the key is still absent (defaults).
class SaveVisitor {
 public:
  virtual void Field(std::string_view key, bool& value) = 0;
  virtual void Field(std::string_view key, int& value) = 0;
  virtual void Field(std::string_view key, float& value) = 0;
  virtual void Field(std::string_view key, double& value) = 0;
  virtual void Field(std::string_view key, std::string& value) = 0;
  virtual void Field(std::string_view key, SaveRecord& value) = 0;

 protected:
  ~SaveVisitor() = default;
};

}  // namespace vorn
