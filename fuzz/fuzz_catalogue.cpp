// The asset catalogue reader, against a data folder of its own.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzChecks.h"
#include "engine/assets/CatalogueFile.h"

namespace {

// The function-local static is built on the first call and shared by setup, each input and the
// cleanup at exit.
std::filesystem::path& DataRoot() {
  static std::filesystem::path root;
  return root;
}

// Passing an error code keeps a failed removal from throwing a filesystem error while the process
// exits; a leftover folder is tolerated.
void RemoveDataRoot() {
  std::error_code ignored;
  std::filesystem::remove_all(DataRoot(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vorn::fuzz::QuietLog();
  std::string pattern = (std::filesystem::temp_directory_path() / "vorn-fuzz-XXXXXX").string();
  // mkdtemp replaces the six X characters inside the buffer, so the string must be writable and
  // holds the real folder name afterwards.
  vorn::fuzz::Require(mkdtemp(pattern.data()) != nullptr, "a data folder can be made");
  DataRoot() = pattern;
  std::filesystem::create_directories(DataRoot() / "levels");
  // Registered after the first DataRoot() call: exit work runs in reverse order, so the folder is
  // removed before the static path is destroyed.
  std::atexit(RemoveDataRoot);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto catalogue = engine::CatalogueFile::ReadText(DataRoot(), text, "catalogue.json");
  if (!catalogue) vorn::fuzz::Require(!catalogue.error.empty(), "a refusal says why");
  return 0;
}
