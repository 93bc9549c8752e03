#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// The outcome of reading JSON: a value, or an error message that names the source and, for a
// syntax error, the line and column ("levels/3.json: parse error at line 4, column 9: ...").
template <typename T>
struct JsonResult {
  std::optional<T> value;
  std::string error;

  [[nodiscard]] explicit operator bool() const noexcept { return value.has_value(); }
};

// How the bytes of a document are encoded.
enum class JsonEncoding { Text, Cbor };

// Reads JSON text into nlohmann::json, and plain records from that, without letting an
// exception escape. Strict JSON: no comments, no trailing commas, valid UTF-8. Every read is
// bounded: a size limit, and a nesting limit that keeps code walking the value off deep stacks.
class JsonReader {
 public:
  static constexpr std::size_t DEFAULT_MAX_BYTES = 8u << 20;
  static constexpr std::size_t MAX_DEPTH = 64;

  [[nodiscard]] static JsonResult<nlohmann::json> ReadText(
      std::string_view text, std::string_view sourceName = "JSON text",
      std::size_t maxBytes = DEFAULT_MAX_BYTES);
  // Text or CBOR, with the same limits.
  [[nodiscard]] static JsonResult<nlohmann::json> ReadBytes(
      std::span<const std::uint8_t> bytes, JsonEncoding encoding,
      std::string_view sourceName = "JSON data", std::size_t maxBytes = DEFAULT_MAX_BYTES);
  // Only a regular file is read, and it is refused when it is larger than `maxBytes`.
  [[nodiscard]] static JsonResult<nlohmann::json> ReadFile(
      const std::filesystem::path& path, std::size_t maxBytes = DEFAULT_MAX_BYTES);

  // Converts with the record's from_json; a missing field or a field of the wrong type becomes
  // an error naming the source.
  template <typename T>
  [[nodiscard]] static JsonResult<T> ToRecord(const nlohmann::json& json,
                                              std::string_view sourceName = "JSON text") {
    JsonResult<T> result;
    try {
      result.value = json.get<T>();
    } catch (const nlohmann::json::exception& error) {
      result.error = Describe(sourceName, error);
    }
    return result;
  }

  template <typename T>
  [[nodiscard]] static JsonResult<T> ReadRecord(std::string_view text,
                                                std::string_view sourceName = "JSON text",
                                                std::size_t maxBytes = DEFAULT_MAX_BYTES) {
    JsonResult<nlohmann::json> json = ReadText(text, sourceName, maxBytes);
    if (!json) return {std::nullopt, std::move(json.error)};
    return ToRecord<T>(*json.value, sourceName);
  }

 private:
  // "<source>: <nlohmann's message without its '[json.exception...]' tag>".
  [[nodiscard]] static std::string Describe(std::string_view sourceName,
                                            const nlohmann::json::exception& error);
};

}  // namespace engine
