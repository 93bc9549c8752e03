#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The platform's key/value settings store. Each key holds one value of one type (string, int or
// float); a getter asked for another type than the stored one, or for a missing key, returns its
// default. Writes are visible to reads at once; `Flush` makes them durable.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  [[nodiscard]] virtual std::string GetString(std::string_view key,
                                              std::string_view defaultValue = {}) const = 0;
  [[nodiscard]] virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  [[nodiscard]] virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
  // The size in bytes of the string under `key` (0 when there is none), for a caller that must
  // not read a value past its limit. Stores that can tell without reading the value do so.
  [[nodiscard]] virtual std::size_t StringSize(std::string_view key) const {
    return GetString(key).size();
  }

  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;

  [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // Commits every write since the last flush. False (with an error in the log) when that failed.
  virtual bool Flush() = 0;

  // The store the game uses: the installed one, else an in-memory store that never touches disk.
  // `Install` does not take ownership; it returns the previously installed store (nullptr: none).
  [[nodiscard]] static SettingsStore& Current();
  static SettingsStore* Install(SettingsStore* store);
};

}  // namespace engine
