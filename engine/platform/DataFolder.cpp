/*
 * Decides which directory holds the game's data and whether it may be written. An override kept in
 * the current engine context wins; otherwise the path is worked out from the environment on each
 * call, falling back from XDG_DATA_HOME to the home directory to the working directory. Asking for
 * the path also creates the directory.
 */
#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include "engine/context/Context.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr const char* FOLDER_NAME = "vorn";

struct OverrideState {
  std::optional<std::filesystem::path> folder;
  bool readOnly = false;
};

std::optional<std::filesystem::path>& OverrideSlot() {
  return Context::Current().Get<OverrideState>().folder;
}

// Null, empty and relative values all fail, so each falls through to the next choice.
bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

std::filesystem::path DataFolder::DefaultPathFor(const char* xdgDataHome, const char* home) {
  if (IsAbsolute(xdgDataHome)) return std::filesystem::path(xdgDataHome) / FOLDER_NAME;
  if (IsAbsolute(home)) return std::filesystem::path(home) / ".local" / "share" / FOLDER_NAME;
  // With an error code, current_path returns an empty path instead of throwing, which leaves the
  // relative "vorn".
  std::error_code error;
  return std::filesystem::current_path(error) / FOLDER_NAME;
}

std::filesystem::path DataFolder::DefaultPath() {
  const char* home = std::getenv("HOME");
  if (!IsAbsolute(home)) {
    // No usable HOME (a service account, a stripped environment): ask the user database.
    const passwd* user = getpwuid(getuid());
    // This points into storage a later getpwuid may overwrite, so it is used up at once below.
    if (user != nullptr) home = user->pw_dir;
  }
  return DefaultPathFor(std::getenv("XDG_DATA_HOME"), home);
}

std::filesystem::path DataFolder::Path() {
  std::filesystem::path folder = OverrideSlot() ? *OverrideSlot() : DefaultPath();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // A failure is only logged; the caller still gets the path.
  if (error) Log::Error("Cannot create the data folder '{}': {}", folder.string(), error.message());
  return folder;
}

void DataFolder::SetOverride(const std::filesystem::path& folder) {
  std::error_code error;
  // Made absolute now, so a later change of working directory does not move the folder.
  std::filesystem::path absolute = std::filesystem::absolute(folder, error);
  OverrideSlot() = error ? folder : absolute;
}

void DataFolder::ClearOverride() { OverrideSlot().reset(); }

std::optional<std::filesystem::path> DataFolder::Override() { return OverrideSlot(); }

bool DataFolder::IsWritable(const std::filesystem::path& folder) {
  // The effective user decides, as it does for the files the game would make there.
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0) return true;
  // Other errors, such as ENOENT for a folder not made yet, count as writable.
  return errno != EACCES && errno != EROFS && errno != EPERM;
}

// Stored apart from the folder, so ClearOverride() leaves it as it is.
void DataFolder::SetReadOnly(bool readOnly) {
  Context::Current().Get<OverrideState>().readOnly = readOnly;
}

bool DataFolder::IsReadOnly() { return Context::Current().Get<OverrideState>().readOnly; }

}  // namespace engine
