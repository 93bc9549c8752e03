#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/core/SaveFormat.h"
#include "game/save/IDirectWritable.h"
#include "game/save/SaveData.h"
#include "game/save/SaveValue.h"

namespace vorn {

// The save data and where it lives: "Save.dat" in the persistent data folder, its backup (the
// Base64 of the same bytes) in the platform settings store, and side files of raw bytes in the
// "DirectPath" folder. Reads fall back from the file to the backup to a first run; writes
// replace the file atomically and always refresh the backup. The save system drives it; it
// knows nothing of systems. Main thread only.
class SaveStore {
 public:
  static constexpr std::string_view SAVE_FILE_NAME = "Save.dat";
  static constexpr std::string_view DIRECT_PATH_FOLDER = "DirectPath";
  static constexpr std::string_view BACKUP_SUFFIX = "_BACKUP";
  // A save file that was refused as a whole is moved aside under this name (one copy, the last
  // refused), so the writes that follow never destroy the player's only copy of it.
  static constexpr std::string_view REJECTED_SUFFIX = ".rejected";
  // Side files hold pictures; larger ones are refused unread.
  static constexpr std::size_t MAX_SIDE_FILE_BYTES = 16u << 20;

  // The persistent data folder.
  [[nodiscard]] static std::filesystem::path SavePath();
  [[nodiscard]] static std::string_view SaveFileNameWithExtention() { return SAVE_FILE_NAME; }
  [[nodiscard]] static std::filesystem::path SaveFullPath();
  // The product name followed by "_BACKUP".
  [[nodiscard]] static std::string SavePrefsBackupKey();
  // The "DirectPath" folder.
  [[nodiscard]] static std::filesystem::path DirectWriteableFolder();
  // The side file key + ".dat" in that folder. A key that would name anything outside the
  // folder (empty, "." or "..", or holding a path separator) is refused: nothing, with a warning.
  [[nodiscard]] static std::optional<std::filesystem::path> GetDirectWriteablePath(
      std::string_view key);

  [[nodiscard]] static bool HasSave();
  [[nodiscard]] static bool HasBackup();
  // Deletes the "DirectPath" folder and "Save.dat", if the file exists.
  static void DeleteSave();
  // Removes the backup entry, if there is one, and flushes the settings store.
  static void DeleteBackup();

  // File, then backup, then first run. Entries that do not read back are left out with a
  // warning; a file with nothing usable is kept as "Save.dat.rejected". Removes temporary files
  // of interrupted writes.
  void Read(SaveFormat format);
  // Replaces "Save.dat" and the side files, then stores the backup. A failure to write the
  // files is logged; the backup is stored in any case. Save data too large to be read back is
  // refused with an error, and the file and backup stay as they were. On a read-only data
  // folder only the backup is stored. The settings store is not flushed here.
  void Write(SaveFormat format);

  // Returns defaultValue for an empty or absent key; throws SaveTypeError when the stored
  // value is not a T.
  template <SaveValueKind T>
  [[nodiscard]] T Get(std::string_view key, T defaultValue) const {
    if (key.empty()) {
      WarnEmptyKeyOnGet();
      return defaultValue;
    }
    const SaveValue* value = saveData.Find(key);
    return value == nullptr ? defaultValue : FromSaveValue<T>(*value);
  }

  template <SaveValueKind T>
  void Set(std::string_view key, T value) {
    SetValue(key, ToSaveValue(std::move(value)));
  }
  void SetValue(std::string_view key, SaveValue value);
  // A direct-writable value goes to its side file at the next write, not into the save data.
  // The key must be a valid side-file name (see GetDirectWriteablePath).
  void Set(std::string_view key, std::shared_ptr<IDirectWritable> value);

  // Sets only when the save data does not hold the key yet.
  template <SaveValueKind T>
  void SetDefault(std::string_view key, T value) {
    if (!saveData.Contains(key)) Set(key, std::move(value));
  }

  // `value` becomes a new T, then the value stored under the key (the same object; throws
  // SaveTypeError when it is not a T), else the T filled from the key's side file. False when
  // there is neither, or the side file is empty or unreadable.
  template <typename T>
  requires std::is_base_of_v<IDirectWritable, T> && std::is_default_constructible_v<T>
  bool TryGetDirectWritable(std::string_view key, std::shared_ptr<T>& value) const {
    value = std::make_shared<T>();
    if (auto found = directWritableSaveData.find(key); found != directWritableSaveData.end()) {
      auto held = std::dynamic_pointer_cast<T>(found->second);
      if (held == nullptr) ThrowNotDirectWritableOfType(key);
      value = std::move(held);
      return true;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = ReadSideFile(key);
    if (!bytes || bytes->empty()) return false;
    value->SetWritable(*bytes);
    return true;
  }

  [[nodiscard]] const SaveData& Data() const noexcept { return saveData; }
  [[nodiscard]] SaveData& Data() noexcept { return saveData; }
  // Set by a read that found neither a file nor a backup with data; never cleared.
  [[nodiscard]] bool IsFirstRun() const noexcept { return isFirstRun; }

 private:
  static void WarnEmptyKeyOnGet();
  static void WarnEmptyKeyOnSet();
  [[noreturn]] static void ThrowNotDirectWritableOfType(std::string_view key);
  [[nodiscard]] static std::optional<std::vector<std::uint8_t>> ReadSideFile(std::string_view key);
  [[nodiscard]] static std::optional<SaveData> ReadBackup(SaveFormat format);
  static void KeepRejected(const std::filesystem::path& file);
  // "Save.dat" and the side files; a failure is logged.
  void WriteFiles(std::span<const std::uint8_t> bytes) const;

  SaveData saveData;
  std::map<std::string, std::shared_ptr<IDirectWritable>, std::less<>> directWritableSaveData;
  bool isFirstRun = false;
};

}  // namespace vorn
