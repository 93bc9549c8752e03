#pragma once

#include <fmt/format.h>

#include <string_view>
#include <utility>

#include "engine/platform/LogLevel.h"

namespace spdlog {
class logger;
}

namespace engine {

// The engine log: plain text lines with a level, written to stderr through spdlog. The filter is
// checked inline before anything else happens, so a filtered-out line costs one comparison (and
// the formatting overloads do not format at all). Main thread only.
class Log {
 public:
  // Lines at `filter` or more severe are shown; the default, `Info`, shows everything.
  static void SetFilter(LogLevel filter) noexcept { currentFilter = filter; }
  [[nodiscard]] static LogLevel Filter() noexcept { return currentFilter; }
  [[nodiscard]] static bool IsShown(LogLevel level) noexcept { return level <= currentFilter; }

  static void Write(LogLevel level, std::string_view text) {
    if (IsShown(level)) Emit(level, text);
  }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }

  // fmt-style forms; the text is only formatted when the line is shown. They need at least one
  // argument so that a plain text with braces always goes through the overloads above verbatim.
  template <typename First, typename... Rest>
  static void Error(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
    Formatted(LogLevel::Error, format, std::forward<First>(first), std::forward<Rest>(rest)...);
  }
  template <typename First, typename... Rest>
  static void Warning(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
    Formatted(LogLevel::Warning, format, std::forward<First>(first), std::forward<Rest>(rest)...);
  }
  template <typename First, typename... Rest>
  static void Info(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
    Formatted(LogLevel::Info, format, std::forward<First>(first), std::forward<Rest>(rest)...);
  }

 private:
  friend class LogCapture;

  template <typename... Args>
  static void Formatted(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
    if (IsShown(level)) Emit(level, fmt::format(format, std::forward<Args>(args)...));
  }

  static void Emit(LogLevel level, std::string_view text);
  static spdlog::logger& Logger();

  static inline LogLevel currentFilter = LogLevel::Info;
};

}  // namespace engine
