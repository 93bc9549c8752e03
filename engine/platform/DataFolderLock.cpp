/*
 * Guards a folder with a non-blocking flock on a file inside it. The lock lives as long as the
 * open descriptor, which the returned object owns.
 */
#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                        std::string& error) {
  const std::filesystem::path file = folder / FILE_NAME;
  // Close-on-exec matters because a flock is shared by inherited descriptors: a launched program
  // could otherwise keep the folder locked after the game ended.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot open " + file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close may overwrite errno.
    const int reason = errno;
    ::close(fd);
    error = reason == EWOULDBLOCK
                ? "the data folder " + folder.string() + " is in use by another running game"
                : "cannot lock " + file.string() + ": " + std::strerror(reason);
    return nullptr;
  }
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() { ::close(fd_); }

}  // namespace engine
