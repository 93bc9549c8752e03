/*
 * Keeps typed settings in a map and saves them as one binary file. Open reads and decodes the
 * whole file into the map; after that, getters and setters touch only memory, and a change marks
 * the store as pending. Flush encodes the complete map and swaps it in through a temporary file.
 * The mark is cleared only when that succeeds, so a failed write is tried again by the next Flush
 * or by the destructor.
 */
#include "engine/platform/FileSettingsStore.h"

#include "engine/platform/RegularFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr std::string_view MAGIC("VSET\x01\r\n\x1a", 8);

// Lowest byte first, whatever the machine's own byte order: 0x00000102 is written as 02 01 00 00.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The length in front lets a key or string hold any byte, zero included: "ab" becomes 02 00 00 00
// 61 62.
void PutBytes(std::vector<std::uint8_t>& out, std::string_view bytes) {
  PutU32(out, static_cast<std::uint32_t>(bytes.size()));
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// std::bit_cast is missing from the browser's standard library.
std::uint32_t BitsOf(float value) {
  std::uint32_t bits = 0;
  // Copying the bytes keeps the exact bit pattern without breaking the aliasing rules, as a
  // pointer cast would.
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float FloatOf(std::uint32_t bits) {
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Reads from the front of `bytes`; every read fails once the bytes run out.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}

  [[nodiscard]] bool AtEnd() const noexcept { return rest_.empty(); }
  std::optional<std::uint8_t> Byte() {
    if (rest_.empty()) return std::nullopt;
    const auto value = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return value;
  }
  std::optional<std::uint32_t> U32() {
    if (rest_.size() < 4) return std::nullopt;
    std::uint32_t value = 0;
    // Each byte passes through uint8_t first: where char is signed, 0xFF would otherwise be
    // sign-extended and fill the higher bytes with ones.
    for (int i = 0; i < 4; ++i)
      value |= std::uint32_t{static_cast<std::uint8_t>(rest_[i])} << (8 * i);
    rest_.remove_prefix(4);
    return value;
  }
  std::optional<std::string> Bytes() {
    const auto size = U32();
    // The length is compared with what is left before anything is copied, so a damaged length such
    // as 0xFFFFFFFF fails here instead of asking for that much memory.
    if (!size || *size > rest_.size()) return std::nullopt;
    std::string value(rest_.substr(0, *size));
    rest_.remove_prefix(*size);
    return value;
  }

 private:
  // A view, not a copy: the bytes given to the constructor must outlive the reader.
  std::string_view rest_;
};

// Writes the bytes to `temporary`, flushes them to the disk and renames the file over `target`.
// The reason of a failure, or empty.
std::string ReplaceFile(const std::filesystem::path& target, const std::filesystem::path& temporary,
                        const std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) return std::strerror(errno);
  // fflush hands the buffered bytes to the system and fsync sends them on to the disk. Both must
  // succeed before the rename, or a crash could leave the target's name on incomplete data.
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                       std::fflush(file) == 0 && ::fsync(fileno(file)) == 0;
  // Saved at once, because fclose may overwrite errno.
  const int writeError = errno;
  // fclose stands first in the condition so that the file is closed even when the write has
  // failed. It can also report an error of its own, which then counts as a failed write.
  if (std::fclose(file) != 0 || !written) {
    const int error = written ? errno : writeError;
    std::remove(temporary.c_str());
    return std::strerror(error);
  }
  std::error_code renamed;
  std::filesystem::rename(temporary, target, renamed);
  if (renamed) return renamed.message();
  return {};
}

}  // namespace

FileSettingsStore::FileSettingsStore(std::optional<std::filesystem::path> file, Values initial)
    : path_(std::move(file)), values_(std::move(initial)) {}

// The result of this last flush is dropped; a caller that must know whether the values were saved
// calls Flush itself first.
FileSettingsStore::~FileSettingsStore() {
  if (pending_) Flush();
}

std::unique_ptr<FileSettingsStore> FileSettingsStore::Open(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  // Tested before `error`, because status may also set the error code for a missing file, and that
  // case is an empty store, not a failure.
  if (status.type() == std::filesystem::file_type::not_found)
    return std::unique_ptr<FileSettingsStore>(new FileSettingsStore(path, {}));
  if (!error && status.type() != std::filesystem::file_type::regular) {
    Log::Error("Cannot read the settings store {}: it is not a file", path.string());
    return nullptr;
  }
  if (error) {
    Log::Error("Cannot read the settings store {}: {}", path.string(), error.message());
    return nullptr;
  }
  const FileContents read = RegularFile::Read(path, MAX_FILE_BYTES);
  if (!read) {
    Log::Error("Cannot read the settings store {}", read.error);
    return nullptr;
  }
  std::optional<Values> values = Decode(*read.bytes);
  if (!values) {
    Log::Error("Cannot read the settings store {}: it is not a settings file", path.string());
    return nullptr;
  }
  // make_unique could not reach the private constructor, hence the plain new.
  return std::unique_ptr<FileSettingsStore>(new FileSettingsStore(path, std::move(*values)));
}

std::unique_ptr<FileSettingsStore> FileSettingsStore::OpenInDataFolder() {
  return Open(DataFolder::Path() / FILE_NAME);
}

std::unique_ptr<FileSettingsStore> FileSettingsStore::OpenInMemory() {
  return std::unique_ptr<FileSettingsStore>(new FileSettingsStore(std::nullopt, {}));
}

std::string FileSettingsStore::GetString(std::string_view key,
                                         std::string_view defaultValue) const {
  // A value stored under another type counts as absent: after SetInt("x", 5), GetString("x", "a")
  // returns "a", while HasKey("x") is still true.
  const auto found = values_.find(key);
  if (found == values_.end() || !std::holds_alternative<std::string>(found->second))
    return std::string(defaultValue);
  return std::get<std::string>(found->second);
}

int FileSettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end() || !std::holds_alternative<std::int32_t>(found->second))
    return defaultValue;
  return std::get<std::int32_t>(found->second);
}

// Numbers are not converted: a key stored with SetInt yields the default here.
float FileSettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end() || !std::holds_alternative<float>(found->second)) return defaultValue;
  return std::get<float>(found->second);
}

// Replaces the value together with its type, so a key never has two values. The store becomes
// pending even when the new value equals the old one.
void FileSettingsStore::Set(std::string_view key, Value value) {
  const auto found = values_.find(key);
  if (found != values_.end()) {
    found->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  pending_ = true;
}

void FileSettingsStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

// The braces refuse a narrowing conversion, so this would not compile where int is wider than the
// stored 32 bits.
void FileSettingsStore::SetInt(std::string_view key, int value) { Set(key, std::int32_t{value}); }

void FileSettingsStore::SetFloat(std::string_view key, float value) { Set(key, value); }

bool FileSettingsStore::HasKey(std::string_view key) const { return values_.contains(key); }

void FileSettingsStore::DeleteKey(std::string_view key) {
  const auto found = values_.find(key);
  // Nothing has changed, so no write is owed.
  if (found == values_.end()) return;
  values_.erase(found);
  pending_ = true;
}

void FileSettingsStore::DeleteAll() {
  values_.clear();
  pending_ = true;
}

bool FileSettingsStore::Flush() {
  if (!pending_) return true;
  // An in-memory store has nowhere to write, so the flush succeeds at once.
  if (!path_) {
    pending_ = false;
    return true;
  }
  std::filesystem::path temporary = *path_;
  // += appends to the name itself, so settings.vset becomes settings.vset.tmp in the same folder;
  // / would have made a path below the file.
  temporary += ".tmp";
  if (const std::string failure = ReplaceFile(*path_, temporary, Encode(values_));
      !failure.empty()) {
    Log::Error("Cannot write the settings store {}: {}", path_->string(), failure);
    return false;
  }
  pending_ = false;
  return true;
}

// The map is sorted by key, so the order in which keys were set does not affect the bytes. A store
// with only the int "n" = 3 takes 18 bytes: the 8 of MAGIC, 'i', 01 00 00 00, 'n', 03 00 00 00.
std::vector<std::uint8_t> FileSettingsStore::Encode(const Values& values) {
  std::vector<std::uint8_t> out(MAGIC.begin(), MAGIC.end());
  for (const auto& [key, value] : values) {
    if (const auto* text = std::get_if<std::string>(&value)) {
      out.push_back('s');
      PutBytes(out, key);
      PutBytes(out, *text);
    } else if (const auto* number = std::get_if<std::int32_t>(&value)) {
      out.push_back('i');
      PutBytes(out, key);
      PutU32(out, static_cast<std::uint32_t>(*number));
    } else {
      out.push_back('f');
      PutBytes(out, key);
      PutU32(out, BitsOf(std::get<float>(value)));
    }
  }
  return out;
}

// All or nothing: one damaged entry rejects the whole input, so a caller never gets part of a
// store. MAGIC with nothing after it is a valid empty store.
std::optional<FileSettingsStore::Values> FileSettingsStore::Decode(std::string_view bytes) {
  if (!bytes.starts_with(MAGIC)) return std::nullopt;
  Reader reader(bytes.substr(MAGIC.size()));
  Values values;
  while (!reader.AtEnd()) {
    const auto type = reader.Byte();
    auto key = reader.Bytes();
    // Encode writes a key once, so a repeated key means that the bytes are damaged.
    if (!key || values.contains(*key)) return std::nullopt;
    if (type == 's') {
      auto text = reader.Bytes();
      if (!text) return std::nullopt;
      values.emplace(std::move(*key), std::move(*text));
      continue;
    }
    // Ints and floats both take four bytes, so these are read before the type is known; an unknown
    // type is refused below.
    const auto bits = reader.U32();
    if (!bits) return std::nullopt;
    if (type == 'i') {
      values.emplace(std::move(*key), static_cast<std::int32_t>(*bits));
    } else if (type == 'f') {
      values.emplace(std::move(*key), FloatOf(*bits));
    } else {
      return std::nullopt;
    }
  }
  return values;
}

}  // namespace engine
