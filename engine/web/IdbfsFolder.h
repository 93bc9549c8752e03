#pragma once

#include <functional>
#include <string>

namespace engine {

// A folder of the browser's file system kept in IndexedDB, for the save file and the settings
// store. `Mount` reads the stored files back (asynchronously) and then makes the folder the
// engine's data folder. From then on every file written, renamed or removed under it marks the
// folder for saving, and the folder is written to IndexedDB as soon as the running script yields
// (one write however many files changed, never two at once); `SyncNow` writes at once, for the
// moment the page is hidden and may be closed. As IndexedDB answers only later, SyncNow also
// keeps what has not reached it yet in localStorage, which stores at once; the next mount puts
// those files back where IndexedDB holds nothing newer.
class IdbfsFolder {
 public:
  // `onMounted(ok)` runs once the stored files are back (ok false: IndexedDB is unavailable, as
  // in some private windows; the folder then lives in memory only, for this visit).
  IdbfsFolder(std::string path, std::function<void(bool ok)> onMounted);
  ~IdbfsFolder();
  IdbfsFolder(const IdbfsFolder&) = delete;
  IdbfsFolder& operator=(const IdbfsFolder&) = delete;

  [[nodiscard]] const std::string& Path() const noexcept { return path_; }
  void SyncNow();
  // From now on nothing is written to IndexedDB or localStorage (another page took the save over).
  void StopSaving();
  // Writes to IndexedDB finished since the mount, and whether a change still waits for one.
  [[nodiscard]] int SyncCount() const;
  [[nodiscard]] bool HasUnsavedChanges() const;

 private:
  static void Mounted(void* self, int ok);

  std::string path_;
  std::function<void(bool)> onMounted_;
};

}  // namespace engine
