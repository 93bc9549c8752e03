#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/platform/SettingsStore.h"

namespace engine {

// The settings store as one small file, for platforms without SQLite (the browser). The values
// live in memory; `Flush` writes them all to a temporary file beside the store's file and renames
// it over the old one, so the file always holds the state of one flush or another, never a mix.
// A crash before `Flush` loses the writes since the last flush. Destroying the store flushes.
//
// The file: the 8 bytes "VSET\x01\r\n\x1a", then per key a type byte ('s', 'i' or 'f'), the key
// as a 32-bit little-endian length and its bytes, and the value (a string as length and bytes,
// an int or the bits of a float as 4 little-endian bytes). Keys and strings are byte strings.
class FileSettingsStore final : public SettingsStore {
 public:
  static constexpr std::string_view FILE_NAME = "settings.vset";
  // Larger files are refused unread; a store holds a few keys and the save backup.
  static constexpr std::size_t MAX_FILE_BYTES = 16u << 20;

  // Reads the store at `path`; a missing file is an empty store (created by the first flush,
  // not its folder). nullptr, with an error in the log naming the file, when the file cannot be
  // read or is not a settings file.
  [[nodiscard]] static std::unique_ptr<FileSettingsStore> Open(const std::filesystem::path& path);
  // Opens FILE_NAME in the persistent data folder.
  [[nodiscard]] static std::unique_ptr<FileSettingsStore> OpenInDataFolder();
  // A store that is never written anywhere; `Flush` only forgets that writes are pending.
  [[nodiscard]] static std::unique_ptr<FileSettingsStore> OpenInMemory();

  ~FileSettingsStore() override;
  FileSettingsStore(const FileSettingsStore&) = delete;
  FileSettingsStore& operator=(const FileSettingsStore&) = delete;

  [[nodiscard]] std::string GetString(std::string_view key,
                                      std::string_view defaultValue = {}) const override;
  [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const override;
  [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;

  void SetString(std::string_view key, std::string_view value) override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;

  [[nodiscard]] bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  bool Flush() override;

  // True while writes wait for the next flush.
  [[nodiscard]] bool HasPendingWrites() const noexcept { return pending_; }

  // The file's bytes for these values, and the values of such bytes (nullopt: not a settings
  // file). Apart from the file operations so that tests can feed damaged bytes.
  using Value = std::variant<std::string, std::int32_t, float>;
  using Values = std::map<std::string, Value, std::less<>>;
  [[nodiscard]] static std::vector<std::uint8_t> Encode(const Values& values);
  [[nodiscard]] static std::optional<Values> Decode(std::string_view bytes);

 private:
  FileSettingsStore(std::optional<std::filesystem::path> path, Values values);
  void Set(std::string_view key, Value value);

  std::optional<std::filesystem::path> path_;  // none: in memory
  Values values_;
  bool pending_ = false;
};

}  // namespace engine
