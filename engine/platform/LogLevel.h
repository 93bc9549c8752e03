#pragma once

#include <string_view>

namespace engine {

// Severity of a log line. The order is the filter order: a filter of `Info` shows every line, a
// filter of `Error` only errors.
enum class LogLevel { Error = 0, Warning = 1, Info = 2 };

[[nodiscard]] constexpr std::string_view LogLevelName(LogLevel level) noexcept {
  switch (level) {
    case LogLevel::Error:
      return "error";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Info:
      return "info";
  }
  return "unknown";
}

}  // namespace engine
