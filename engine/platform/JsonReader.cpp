#include "engine/platform/JsonReader.h"

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {

std::string JsonReader::Describe(std::string_view sourceName,
                                 const nlohmann::json::exception& error) {
  std::string_view message = error.what();
  if (message.starts_with("[json.exception.")) {
    const std::size_t tagEnd = message.find("] ");
    if (tagEnd != std::string_view::npos) message.remove_prefix(tagEnd + 2);
  }
  return fmt::format("{}: {}", sourceName, message);
}

JsonResult<nlohmann::json> JsonReader::ReadText(std::string_view text, std::string_view sourceName,
                                                std::size_t maxBytes) {
  JsonResult<nlohmann::json> result;
  if (text.size() > maxBytes) {
    result.error = fmt::format("{}: {} bytes is more than the limit of {} bytes", sourceName,
                               text.size(), maxBytes);
    return result;
  }
  try {
    result.value = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    result.error = Describe(sourceName, error);
  }
  return result;
}

JsonResult<nlohmann::json> JsonReader::ReadFile(const std::filesystem::path& path,
                                                std::size_t maxBytes) {
  const std::string name = path.string();
  JsonResult<nlohmann::json> result;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    // An error here is the reason (no such file, no permission); without one the path exists
    // but is a folder or a device.
    result.error = fmt::format("{}: {}", name, error ? error.message() : "not a regular file");
    return result;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) {
    result.error = fmt::format("{}: {}", name, error.message());
    return result;
  }
  if (size > maxBytes) {
    result.error =
        fmt::format("{}: {} bytes is more than the limit of {} bytes", name, size, maxBytes);
    return result;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    result.error = fmt::format("{}: cannot open: {}", name, std::strerror(errno));
    return result;
  }
  // Read in pieces up to the limit rather than trusting the size: the file may grow meanwhile.
  std::string text;
  text.reserve(static_cast<std::size_t>(size));
  std::array<char, 64 * 1024> buffer{};
  while (file.read(buffer.data(), buffer.size()) || file.gcount() > 0) {
    text.append(buffer.data(), static_cast<std::size_t>(file.gcount()));
    if (text.size() > maxBytes) break;
  }
  if (file.bad()) {
    result.error = fmt::format("{}: cannot read: {}", name, std::strerror(errno));
    return result;
  }
  return ReadText(text, name, maxBytes);
}

}  // namespace engine
