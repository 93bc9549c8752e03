/*
 * Keeps the save in memory and moves it to and from disk. Read tries the main file, then the
 * settings store backup, and otherwise starts a first run; Write serializes the data once and puts
 * the same bytes in the file and, as Base64, in the backup. Side files go out with each file write
 * but are read one by one on request. The format is not recorded beside the bytes, so Read has to
 * be given the one Write used.
 */
#include "game/save/SaveStore.h"

#include <exception>
#include <system_error>

#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/save/AtomicFile.h"
#include "game/save/Base64.h"
#include "game/save/SaveSerializer.h"

namespace vorn {

namespace fs = std::filesystem;
using engine::Log;

fs::path SaveStore::SavePath() { return engine::DataFolder::Path(); }

fs::path SaveStore::SaveFullPath() { return SavePath() / SAVE_FILE_NAME; }

std::string SaveStore::SavePrefsBackupKey() {
  return engine::Application::ProductName() + std::string(BACKUP_SUFFIX);
}

fs::path SaveStore::DirectWriteableFolder() { return SavePath() / DIRECT_PATH_FOLDER; }

std::optional<fs::path> SaveStore::GetDirectWriteablePath(std::string_view key) {
  // A key such as "a/b" would name a file in a subfolder. The length 3 is spelled out because the
  // set ends in a NUL character, at which a plain literal would stop.
  const bool leavesFolder = key.empty() || key == "." || key == ".." ||
                            key.find_first_of(std::string_view("/\\\0", 3)) != key.npos;
  if (leavesFolder) {
    Log::Warning("Side file key refused, it does not name a file in the {} folder: \"{}\"",
                 DIRECT_PATH_FOLDER, key);
    return std::nullopt;
  }
  return DirectWriteableFolder() / (std::string(key) + ".dat");
}

bool SaveStore::HasSave() { return fs::exists(SaveFullPath()); }

bool SaveStore::HasBackup() {
  return engine::SettingsStore::Current().HasKey(SavePrefsBackupKey());
}

void SaveStore::DeleteSave() {
  const fs::path file = SaveFullPath();
  if (!fs::exists(file)) return;
  try {
    // The side files go before the main file: if removing them throws, the main file is still
    // there, so the next call passes the check above and tries again. The backup stays, and a
    // later Read restores from it unless DeleteBackup runs too.
    if (fs::exists(DirectWriteableFolder())) fs::remove_all(DirectWriteableFolder());
    fs::remove(file);
    AtomicFile::RemoveLeftovers(file);
  } catch (const std::exception& error) {
    Log::Warning("Deleting error: {} - {}", file.string(), error.what());
  }
}

void SaveStore::DeleteBackup() {
  engine::SettingsStore& settings = engine::SettingsStore::Current();
  const std::string key = SavePrefsBackupKey();
  if (!settings.HasKey(key)) return;
  settings.DeleteKey(key);
  settings.Flush();
  // Looks the key up again, so the message appears only when it is really gone.
  if (!settings.HasKey(key)) Log::Warning("Save backup deleted from the settings store: {}", key);
}

void SaveStore::Read(SaveFormat format) {
  saveData = SaveData();
  const fs::path file = SaveFullPath();
  AtomicFile::RemoveLeftovers(file);
  std::error_code absent;
  // Looks at the entry itself, not at a link's target, so a dangling link counts as present. A
  // status that cannot be determined does too, and the read below then reports the reason.
  if (fs::symlink_status(file, absent).type() != fs::file_type::not_found) {
    bool rejected = false;
    try {
      std::size_t refused = 0;
      saveData = SaveSerializer::Deserialize(AtomicFile::ReadAll(file, SaveSerializer::MAX_BYTES),
                                             format, &refused);
      // With three entries all refused, the file counts as rejected; if one of them survives, or
      // the document had none, it does not.
      rejected = saveData.Empty() && refused > 0;
    } catch (const std::exception& error) {
      Log::Warning("Reading error: {}", error.what());
      saveData = SaveData();
      rejected = true;
    }
    if (rejected) KeepRejected(file);
  }
  if (saveData.Empty() && HasBackup()) {
    if (std::optional<SaveData> backup = ReadBackup(format)) saveData = std::move(*backup);
  }
  if (saveData.Empty()) {
    isFirstRun = true;
    saveData = SaveData();
    Log::Info("First run...");
  }
}

void SaveStore::KeepRejected(const fs::path& file) {
  // A rename replaces an earlier kept file, so only the latest rejected save remains. Moving it
  // away also keeps the next Write from overwriting it.
  fs::path kept = file;
  kept += REJECTED_SUFFIX;
  std::error_code error;
  fs::rename(file, kept, error);
  if (error) {
    Log::Warning("The unreadable save {} cannot be kept as {}: {}", file.string(), kept.string(),
                 error.message());
  } else {
    Log::Warning("The unreadable save is kept as {}.", kept.string());
  }
}

// A backup that cannot be decoded counts as no backup: the read goes on to a first run
// instead of failing.
std::optional<SaveData> SaveStore::ReadBackup(SaveFormat format) {
  const std::string key = SavePrefsBackupKey();
  Log::Warning("Save data is read from the settings store backup \"{}\".", key);
  engine::SettingsStore& settings = engine::SettingsStore::Current();
  // Measured before it is read, against the Base64 length of the largest save; the decoded
  // bytes meet the exact limit when they are read.
  if (settings.StringSize(key) > (SaveSerializer::MAX_BYTES + 2) / 3 * 4) {
    // The bound is (4194304 + 2) / 3 * 4 = 5592408 characters, four for each started group of
    // three bytes.
    Log::Warning("The save backup \"{}\" is larger than a save can be; it is ignored.", key);
    return std::nullopt;
  }
  const std::string text = settings.GetString(key);
  const std::optional<std::vector<std::uint8_t>> bytes = Base64::Decode(text);
  if (!bytes) {
    Log::Warning("The save backup \"{}\" is not valid Base64; it is ignored.", key);
    return std::nullopt;
  }
  try {
    // Refused entries are not counted here; if none survive, the result is empty and Read goes on
    // to a first run.
    return SaveSerializer::Deserialize(*bytes, format);
  } catch (const std::exception& error) {
    Log::Warning("The save backup \"{}\" cannot be read ({}); it is ignored.", key, error.what());
    return std::nullopt;
  }
}

void SaveStore::Write(SaveFormat format) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = SaveSerializer::Serialize(saveData, format);
  } catch (const SaveFormatError& error) {
    // The file and backup on disk still read back; bytes the next read refuses must not
    // replace them.
    Log::Error("Writing error: {}; the save is not written.", error.what());
    return;
  }
  // A run on a read-only data folder said once that nothing is kept; the backup still goes to
  // its settings store, which is in memory.
  if (!engine::DataFolder::IsReadOnly()) WriteFiles(bytes);
  // WriteFiles catches its own failures, so the backup is updated even when the disk write failed.
  engine::SettingsStore::Current().SetString(SavePrefsBackupKey(), Base64::Encode(bytes));
}

void SaveStore::WriteFiles(std::span<const std::uint8_t> bytes) const {
  try {
    AtomicFile::Write(SaveFullPath(), bytes);
    // AtomicFile creates its temporary file beside the target, so the folder has to exist before
    // the first side file is written.
    fs::create_directories(DirectWriteableFolder());
    for (const auto& [key, value] : directWritableSaveData) {
      // Keys were checked when they were set.
      AtomicFile::Write(*GetDirectWriteablePath(key), value->GetByteArray());
    }
  } catch (const std::exception& error) {
    Log::Warning("Writing error: {}", error.what());
  }
}

void SaveStore::SetValue(std::string_view key, SaveValue value) {
  if (key.empty()) return WarnEmptyKeyOnSet();
  saveData.Set(key, std::move(value));
}

// Stores the pointer, not the bytes: GetByteArray is called at each file write, so changes made to
// the object until then are saved.
void SaveStore::Set(std::string_view key, std::shared_ptr<IDirectWritable> value) {
  if (key.empty()) return WarnEmptyKeyOnSet();
  if (value == nullptr) {
    Log::Warning("Value is null");
    return;
  }
  // WriteFiles dereferences the path without a check and relies on refused keys never entering the
  // map.
  if (!GetDirectWriteablePath(key)) return;
  directWritableSaveData.insert_or_assign(std::string(key), std::move(value));
}

// Reads from disk, not from the values passed to Set, so one set since the last Write is not seen.
std::optional<std::vector<std::uint8_t>> SaveStore::ReadSideFile(std::string_view key) {
  const std::optional<fs::path> path = GetDirectWriteablePath(key);
  if (!path) return std::nullopt;
  try {
    // A missing file is an ordinary case and returns nothing without a warning.
    if (!fs::exists(DirectWriteableFolder()) || !fs::exists(*path)) return std::nullopt;
    return AtomicFile::ReadAll(*path, MAX_SIDE_FILE_BYTES);
  } catch (const std::exception& error) {
    Log::Warning("Reading error: {}", error.what());
    return std::nullopt;
  }
}

void SaveStore::WarnEmptyKeyOnGet() {
  Log::Warning("Key is null or empty. Returning default value for requested type.");
}

void SaveStore::WarnEmptyKeyOnSet() { Log::Warning("Key is null or empty"); }

void SaveStore::ThrowNotDirectWritableOfType(std::string_view key) {
  throw SaveTypeError("the direct-writable value of \"" + std::string(key) +
                      "\" is not of the requested type");
}

}  // namespace vorn
