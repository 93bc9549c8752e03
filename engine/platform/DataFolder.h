#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// The persistent data folder: where the save file, its side files and the settings store live.
// On the desktop it is $XDG_DATA_HOME/vorn, or ~/.local/share/vorn when XDG_DATA_HOME is unset or
// not absolute. The app's --data-dir and tests override it.
class DataFolder {
 public:
  // The folder, created (with its parents) if it does not exist yet. A folder that cannot be
  // created is reported in the log; the path is returned anyway, so the caller's file operation
  // fails and reports too.
  [[nodiscard]] static std::filesystem::path Path();

  // Replaces the default; a relative path is made absolute against the current folder now.
  static void SetOverride(const std::filesystem::path& folder);
  static void ClearOverride();
  // The override in force, if any.
  [[nodiscard]] static std::optional<std::filesystem::path> Override();

  // False when this process may not create files in `folder` (no write permission, or a
  // read-only file system).
  [[nodiscard]] static bool IsWritable(const std::filesystem::path& folder);
  // A run on a folder it cannot write keeps nothing there: what it would save is dropped.
  static void SetReadOnly(bool readOnly);
  [[nodiscard]] static bool IsReadOnly();

  // The desktop default for the current environment.
  [[nodiscard]] static std::filesystem::path DefaultPath();
  // The desktop default for the given environment values (each may be null): XDG_DATA_HOME if
  // absolute, else home + "/.local/share", else the current folder; then "vorn".
  [[nodiscard]] static std::filesystem::path DefaultPathFor(const char* xdgDataHome,
                                                            const char* home);
};

}  // namespace engine
