#include "engine/platform/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <memory>
#include <string>

#include "engine/platform/LogCapture.h"

namespace engine {
namespace {

spdlog::level::level_enum ToSpdlog(LogLevel level) {
  switch (level) {
    case LogLevel::Error:
      return spdlog::level::err;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Info:
      break;
  }
  return spdlog::level::info;
}

}  // namespace

spdlog::logger& Log::Logger() {
  // Not registered with spdlog's global registry: the engine log is ours alone. stderr keeps
  // stdout free for the output of tools. One for the process, as stderr is; the sink locks, so
  // engine contexts on several threads can write.
  static spdlog::logger logger = [] {
    spdlog::logger made("vorn", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    made.set_pattern("[%H:%M:%S.%e] [%l] %v");
    made.set_level(spdlog::level::info);
    return made;
  }();
  return logger;
}

void Log::Emit(LogLevel level, std::string_view text) {
  // Passed as the message, not as a format string: braces in the text stay as they are.
  Logger().log(ToSpdlog(level), spdlog::string_view_t(text.data(), text.size()));
  if (Context* context = Context::CurrentOrNull())
    if (Settings* settings = context->Find<Settings>())
      for (std::vector<LogLine>* capture : settings->captures)
        capture->push_back({level, std::string(text)});
}

}  // namespace engine
