#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The outcome of reading a file: its bytes, or why not ("not a regular file"), alone and as
// an error line that names the path first.
struct FileContents {
  std::optional<std::string> bytes;
  std::string reason;
  std::string error;

  [[nodiscard]] explicit operator bool() const noexcept { return bytes.has_value(); }
};

// Reads whole files the game did not write itself (saves, levels, catalogues) without letting
// the bytes on disk hang or exhaust the process: only a regular file is read (a FIFO, a device
// or a folder is refused without blocking on it), and never more than `maxBytes`.
class RegularFile {
 public:
  [[nodiscard]] static FileContents Read(const std::filesystem::path& path, std::size_t maxBytes);
};

}  // namespace engine
