#include "engine/platform/TemporaryDataFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/context/Context.h"
#include "engine/platform/DataFolder.h"

namespace engine {

TemporaryDataFolder::TemporaryDataFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vorn-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot make a temporary data folder: " +
                             std::string(std::strerror(errno)));
  path = pattern;
  context = Context::Current().Serial();
  previous = DataFolder::Override();
  DataFolder::SetOverride(path);
}

TemporaryDataFolder::~TemporaryDataFolder() {
  // The run it was made the data folder of may be over already.
  if (Context::IsCurrent(context)) {
    if (previous) {
      DataFolder::SetOverride(*previous);
    } else {
      DataFolder::ClearOverride();
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

}  // namespace engine
