/*
 * Turns text, byte spans and files into a JSON tree along one shared path: check the size, feed
 * the parser's events to a depth-limited builder, then return either the tree or a message
 * prefixed with the source name. A file is read whole first and then takes the text route.
 */
#include "engine/platform/JsonReader.h"

#include <fmt/format.h>

#include "engine/platform/JsonTreeBuilder.h"
#include "engine/platform/RegularFile.h"

namespace engine {
namespace {

// "[json.exception.parse_error.101] parse error" becomes "parse error"; a message without the tag,
// or with no closing "] ", comes back whole. The result is a view into the caller's characters, so
// use it while they live.
std::string_view WithoutTag(std::string_view message) {
  if (message.starts_with("[json.exception.")) {
    const std::size_t tagEnd = message.find("] ");
    if (tagEnd != std::string_view::npos) message.remove_prefix(tagEnd + 2);
  }
  return message;
}

template <typename Iterator>
JsonResult<nlohmann::json> Parse(Iterator first, Iterator last, std::size_t size,
                                 JsonEncoding encoding, std::string_view sourceName,
                                 std::size_t maxBytes) {
  JsonResult<nlohmann::json> result;
  // Checked before any parsing, so an oversized input builds no tree; a size of exactly `maxBytes`
  // still passes.
  if (size > maxBytes) {
    result.error =
        fmt::format("{}: {} bytes is more than the limit of {} bytes", sourceName, size, maxBytes);
    return result;
  }
  JsonTreeBuilder builder(JsonReader::MAX_DEPTH);
  const auto format = encoding == JsonEncoding::Cbor ? nlohmann::json::input_format_t::cbor
                                                     : nlohmann::json::input_format_t::json;
  bool parsed = false;
  try {
    parsed = nlohmann::json::sax_parse(first, last, &builder, format);
  } catch (const nlohmann::json::exception& error) {
    // The binary readers throw for a few malformed inputs instead of reporting them.
    result.error = fmt::format("{}: {}", sourceName, WithoutTag(error.what()));
    return result;
  }
  // A refused event ends the parse with false, not an exception; the builder then holds the syntax
  // message or its own depth message, which has no tag to strip.
  if (!parsed) {
    result.error = fmt::format("{}: {}", sourceName, WithoutTag(builder.Error()));
    return result;
  }
  result.value = std::move(builder.Result());
  return result;
}

}  // namespace

std::string JsonReader::Describe(std::string_view sourceName,
                                 const nlohmann::json::exception& error) {
  return fmt::format("{}: {}", sourceName, WithoutTag(error.what()));
}

JsonResult<nlohmann::json> JsonReader::ReadText(std::string_view text, std::string_view sourceName,
                                                std::size_t maxBytes) {
  return Parse(text.begin(), text.end(), text.size(), JsonEncoding::Text, sourceName, maxBytes);
}

JsonResult<nlohmann::json> JsonReader::ReadBytes(std::span<const std::uint8_t> bytes,
                                                 JsonEncoding encoding, std::string_view sourceName,
                                                 std::size_t maxBytes) {
  return Parse(bytes.begin(), bytes.end(), bytes.size(), encoding, sourceName, maxBytes);
}

JsonResult<nlohmann::json> JsonReader::ReadFile(const std::filesystem::path& path,
                                                std::size_t maxBytes) {
  const FileContents contents = RegularFile::Read(path, maxBytes);
  // The error already starts with the path, so it is passed on without another prefix.
  if (!contents) return {std::nullopt, contents.error};
  return ReadText(*contents.bytes, path.string(), maxBytes);
}

}  // namespace engine
