#include "engine/platform/TemporaryDataFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/context/Context.h"
#include "engine/platform/DataFolder.h"

namespace engine {

TemporaryDataFolder::TemporaryDataFolder() {
  // TMPDIR, when set, must be a folder; the standard library would throw its own error.
  const char* tmpdir = std::getenv("TMPDIR");
  const std::filesystem::path base = tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
  std::error_code error;
  if (!std::filesystem::is_directory(base, error))
    throw std::runtime_error("cannot make a temporary data folder: TMPDIR '" + base.string() +
                             "' is not a folder");
  std::string pattern = (base / "vorn-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot make a temporary data folder in " + base.string() + ": " +
                             std::string(std::strerror(errno)));
  path_ = pattern;
  context_ = Context::Current().Serial();
  previous_ = DataFolder::Override();
  DataFolder::SetOverride(path_);
}

TemporaryDataFolder::~TemporaryDataFolder() {
  // The run it was made the data folder of may be over already.
  if (Context::IsCurrent(context_)) {
    if (previous_) {
      DataFolder::SetOverride(*previous_);
    } else {
      DataFolder::ClearOverride();
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace engine
