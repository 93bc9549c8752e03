/*
 * Reads a file in pieces of up to 64 KiB into one string, checking type and size before the first
 * read and the size again after each piece. A failure carries the bare reason and the same reason
 * behind the path.
 */
#include "engine/platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

FileContents Failure(const std::filesystem::path& path, std::string_view reason) {
  return {std::nullopt, std::string(reason), fmt::format("{}: {}", path.string(), reason)};
}

std::string TooLarge(std::uintmax_t size, std::size_t maxBytes) {
  return fmt::format("{} bytes is more than the limit of {} bytes", size, maxBytes);
}

}  // namespace

FileContents RegularFile::Read(const std::filesystem::path& path, std::size_t maxBytes) {
  // Non-blocking, so that opening a FIFO returns at once and fstat can refuse it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return Failure(path, std::strerror(errno));
  // Closes the descriptor on each return below, early failures included.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  // Asks about the open descriptor, not the path, so the file checked is the file read even if the
  // path is replaced meanwhile.
  if (::fstat(fd, &info) != 0) return Failure(path, std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return Failure(path, "not a regular file");
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
    return Failure(path, TooLarge(static_cast<std::uintmax_t>(info.st_size), maxBytes));
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::array<char, 64 * 1024> buffer{};
  // The size is not trusted: the file may grow while it is read.
  for (;;) {
    const ssize_t count = ::read(fd, buffer.data(), buffer.size());
    if (count < 0) {
      // A signal interrupted the read before any data arrived, so it is simply repeated.
      if (errno == EINTR) continue;
      return Failure(path, fmt::format("cannot read: {}", std::strerror(errno)));
    }
    if (count == 0) break;
    bytes.append(buffer.data(), static_cast<std::size_t>(count));
    // Checking after each piece keeps the excess over the limit to one buffer at most.
    if (bytes.size() > maxBytes) return Failure(path, TooLarge(bytes.size(), maxBytes));
  }
  return {std::move(bytes), {}, {}};
}

}  // namespace engine
