#include "game/save/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

namespace vorn {

namespace {

// Takes errno as read right after the failing call, before anything else can change it.
[[noreturn]] void Fail(int error, const char* what, const std::filesystem::path& path) {
  throw std::system_error(error, std::generic_category(), std::string(what) + " " + path.string());
}

// Closes the descriptor on every path out; a failed close after a write is reported by the
// explicit Close call instead.
class Descriptor {
 public:
  Descriptor(const std::filesystem::path& path, int flags, mode_t mode = 0)
      : path(path), fd(::open(path.c_str(), flags | O_CLOEXEC, mode)) {
    if (fd < 0) Fail(errno, "cannot open", path);
  }
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  [[nodiscard]] int Get() const noexcept { return fd; }
  void Sync() const {
    if (::fsync(fd) != 0) Fail(errno, "cannot flush", path);
  }
  void Close() {
    const int closing = fd;
    fd = -1;
    if (::close(closing) != 0) Fail(errno, "cannot close", path);
  }

 private:
  std::filesystem::path path;
  int fd;
};

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace

std::vector<std::uint8_t> AtomicFile::ReadAll(const std::filesystem::path& path) {
  Descriptor file(path, O_RDONLY);
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[1 << 16];
  for (;;) {
    const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      Fail(errno, "cannot read", path);
    }
    if (count == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + count);
  }
  return bytes;
}

std::filesystem::path AtomicFile::TemporaryPathFor(const std::filesystem::path& target) {
  std::filesystem::path temporary = target;
  temporary += ".tmp";
  return temporary;
}

void AtomicFile::WriteTemporary(const std::filesystem::path& target,
                                std::span<const std::uint8_t> bytes) {
  const std::filesystem::path temporary = TemporaryPathFor(target);
  Descriptor file(temporary, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(file.Get(), bytes.data() + written, bytes.size() - written);
    if (count < 0) {
      if (errno == EINTR) continue;
      Fail(errno, "cannot write", temporary);
    }
    written += static_cast<std::size_t>(count);
  }
  file.Sync();
  file.Close();
}

void AtomicFile::CommitTemporary(const std::filesystem::path& target) {
  const std::filesystem::path temporary = TemporaryPathFor(target);
  if (::rename(temporary.c_str(), target.c_str()) != 0) Fail(errno, "cannot replace", target);
  // The rename itself is only durable once the folder's entry is on disk.
  Descriptor folder(FolderOf(target), O_RDONLY | O_DIRECTORY);
  folder.Sync();
}

void AtomicFile::Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
  WriteTemporary(target, bytes);
  CommitTemporary(target);
}

}  // namespace vorn
