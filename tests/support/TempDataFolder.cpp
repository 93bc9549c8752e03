/*
 * Makes a uniquely named temporary folder, points the engine's data folder at it, and on
 * destruction puts the earlier override back before it deletes the folder.
 */
#include "tests/support/TempDataFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/platform/DataFolder.h"

namespace vorn::test {

TempDataFolder::TempDataFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vorn-test-XXXXXX").string();
  // Fills in the X's inside the string itself, which afterwards holds the real path.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a temporary data folder: " +
                             std::string(std::strerror(errno)));
  }
  path = pattern;
  previous = engine::DataFolder::Override();
  engine::DataFolder::SetOverride(path);
}

TempDataFolder::~TempDataFolder() {
  if (previous) {
    engine::DataFolder::SetOverride(*previous);
  } else {
    engine::DataFolder::ClearOverride();
  }
  // Takes the error, so that a failed removal does not throw from the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

}  // namespace vorn::test
