#include "engine/platform/LogCapture.h"

#include <spdlog/details/null_mutex.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

class LogCapture::Sink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 public:
  std::vector<LogLine> lines;

 protected:
  void sink_it_(const spdlog::details::log_msg& message) override {
    LogLevel level = LogLevel::Info;
    if (message.level == spdlog::level::err) level = LogLevel::Error;
    if (message.level == spdlog::level::warn) level = LogLevel::Warning;
    lines.push_back({level, std::string(message.payload.data(), message.payload.size())});
  }
  void flush_() override {}
};

LogCapture::LogCapture() : sink(std::make_shared<Sink>()) { Log::Logger().sinks().push_back(sink); }

LogCapture::~LogCapture() {
  auto& sinks = Log::Logger().sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

const std::vector<LogLine>& LogCapture::Lines() const { return sink->lines; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(sink->lines.begin(), sink->lines.end(), [&](const LogLine& line) {
    return line.level == level && line.text.find(text) != std::string::npos;
  });
}

std::size_t LogCapture::Count(LogLevel level) const {
  return static_cast<std::size_t>(
      std::count_if(sink->lines.begin(), sink->lines.end(),
                    [&](const LogLine& line) { return line.level == level; }));
}

void LogCapture::Clear() { sink->lines.clear(); }

}  // namespace engine
