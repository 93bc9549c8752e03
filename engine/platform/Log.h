#pragma once

#include <fmt/format.h>

#include <string_view>
#include <utility>
#include <vector>

#include "engine/context/Context.h"
#include "engine/platform/LogLevel.h"

namespace spdlog {
class logger;
}

namespace engine {

struct LogLine;

// The engine log: plain text lines with a level, written to stderr through spdlog (from any
// thread). The filter and the captures belong to the current engine context; without one, every
// line is shown. The filter is checked inline before anything else happens, so a filtered-out
// line costs a lookup and a comparison (and the formatting overloads do not format at all).
class Log {
 public:
  // Lines at `filter` or more severe are shown; the default, `Info`, shows everything.
  static void SetFilter(LogLevel filter) { Context::Current().Get<Settings>().filter = filter; }
  [[nodiscard]] static LogLevel Filter() noexcept {
    const Context* context = Context::CurrentOrNull();
    const Settings* settings = context != nullptr ? context->Find<Settings>() : nullptr;
    return settings != nullptr ? settings->filter : LogLevel::Info;
  }
  [[nodiscard]] static bool IsShown(LogLevel level) noexcept { return level <= Filter(); }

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

  struct Settings {
    LogLevel filter = LogLevel::Info;
    std::vector<std::vector<LogLine>*> captures;  // of the live LogCaptures
  };

  static void Emit(LogLevel level, std::string_view text);
  static spdlog::logger& Logger();
};

}  // namespace engine
