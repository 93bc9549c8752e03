#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// Keeps a data folder to one running game: an exclusive lock on a file in the folder, held for
// the object's lifetime and released by the system when the process ends in any way. Two games
// on one folder would overwrite each other's saves and settings.
class DataFolderLock {
 public:
  static constexpr const char* FILE_NAME = ".lock";

  // Null, with a one-line reason in `error`, when another process holds the lock or the lock
  // file cannot be made.
  [[nodiscard]] static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder,
                                                               std::string& error);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace engine
