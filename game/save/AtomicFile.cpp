#include "game/save/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/platform/RegularFile.h"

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
  Descriptor(const std::filesystem::path& file, int flags, mode_t mode = 0)
      : path(file), fd(::open(file.c_str(), flags | O_CLOEXEC, mode)) {
    // Throwing from the constructor means the destructor does not run, which is fine because
    // nothing was opened.
    if (fd < 0) Fail(errno, "cannot open", file);
  }
  // Takes over a descriptor that is already open.
  struct Adopt {
    int fd;
  };
  Descriptor(std::filesystem::path file, Adopt open) : path(std::move(file)), fd(open.fd) {}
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
    // Cleared before closing, so that when Fail throws, the destructor does not close the same
    // number again; by then it could belong to another file.
    fd = -1;
    if (::close(closing) != 0) Fail(errno, "cannot close", path);
  }

 private:
  std::filesystem::path path;
  int fd;
};

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.parent_path();
  // A bare name such as "save.dat" has an empty parent path, which cannot be opened as a folder;
  // "." stands for the same place.
  return folder.empty() ? std::filesystem::path(".") : folder;
}

constexpr std::string_view TEMPORARY_INFIX = ".tmp-";

// A new file beside the target under a name nobody has: O_EXCL fails on anything already
// there, a planted link included, and O_NOFOLLOW says so outright.
std::pair<std::filesystem::path, int> CreateTemporary(const std::filesystem::path& target) {
  static constexpr char DIGITS[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::random_device entropy;
  for (int attempt = 0;; ++attempt) {
    std::string suffix;
    // The size of DIGITS counts the terminating null, so subtracting 1 leaves 36 usable
    // characters.
    for (int i = 0; i < 10; ++i) suffix += DIGITS[entropy() % (sizeof DIGITS - 1)];
    std::filesystem::path temporary = target;
    temporary += std::string(TEMPORARY_INFIX) + suffix;
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) return {std::move(temporary), fd};
    // Only a name collision is worth another try. Attempts count from 0, so the 101st collision in
    // a row gives up; any other error fails at once.
    if (errno != EEXIST || attempt >= 100) Fail(errno, "cannot create", temporary);
  }
}

}  // namespace

std::vector<std::uint8_t> AtomicFile::ReadAll(const std::filesystem::path& path,
                                              std::size_t maxBytes) {
  const engine::FileContents read = engine::RegularFile::Read(path, maxBytes);
  if (!read) throw std::runtime_error(read.error);
  return {read.bytes->begin(), read.bytes->end()};
}

std::filesystem::path AtomicFile::WriteTemporary(const std::filesystem::path& target,
                                                 std::span<const std::uint8_t> bytes) {
  const auto [temporary, fd] = CreateTemporary(target);
  try {
    Descriptor file(temporary, Descriptor::Adopt{fd});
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
  } catch (...) {
    // A write that failed (a full disk) leaves nothing behind; only a crash does.
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw;
  }
  return temporary;
}

void AtomicFile::CommitTemporary(const std::filesystem::path& temporary,
                                 const std::filesystem::path& target) {
  // Both paths must be on one file system, which holds for a temporary made beside its target.
  if (::rename(temporary.c_str(), target.c_str()) != 0) Fail(errno, "cannot replace", target);
  // The rename itself is only durable once the folder's entry is on disk.
  Descriptor folder(FolderOf(target), O_RDONLY | O_DIRECTORY);
  folder.Sync();
}

void AtomicFile::Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
  const std::filesystem::path temporary = WriteTemporary(target, bytes);
  try {
    CommitTemporary(temporary, target);
  } catch (...) {
    // The error_code overload keeps a failed removal from replacing the original exception. If the
    // rename succeeded and only the folder flush failed, the temporary name is already gone and
    // the target holds the new bytes.
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw;
  }
}

bool AtomicFile::IsTemporaryOf(const std::filesystem::path& file,
                               const std::filesystem::path& target) {
  const std::string prefix = target.filename().string() + std::string(TEMPORARY_INFIX);
  const std::string name = file.filename().string();
  // At least one character must follow the infix: for "save.dat", "save.dat.tmp-k3" matches and
  // "save.dat.tmp-" does not.
  return file.parent_path() == target.parent_path() && name.size() > prefix.size() &&
         name.starts_with(prefix);
}

void AtomicFile::RemoveLeftovers(const std::filesystem::path& target) {
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty iteration, so there is
  // nothing to remove.
  for (const auto& entry : std::filesystem::directory_iterator(FolderOf(target), error)) {
    std::error_code ignored;
    // Entries of "." come back as "./name", so the target is rebuilt with the same folder for the
    // parent paths to compare equal.
    if (IsTemporaryOf(entry.path(), FolderOf(target) / target.filename()) &&
        entry.is_regular_file(ignored))
      std::filesystem::remove(entry.path(), ignored);
  }
}

}  // namespace vorn
