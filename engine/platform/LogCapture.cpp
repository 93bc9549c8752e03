/*
 * Construction adds a line list to the current context's log settings, the log appends shown lines
 * to it, and destruction takes it off again. The queries scan that same list.
 */
#include "engine/platform/LogCapture.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

class LogCapture::Sink {
 public:
  std::vector<LogLine> lines;
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()), context_(Context::Current().Serial()) {
  Context::Current().Get<Log::Settings>().captures.push_back(&sink_->lines);
}

LogCapture::~LogCapture() {
  // The run it listened to may be over already, and its list with it.
  if (!Context::IsCurrent(context_)) return;
  auto& captures = Context::Current().Get<Log::Settings>().captures;
  // Matches by address, so captures may end in any order and each removes only its own list.
  captures.erase(std::remove(captures.begin(), captures.end(), &sink_->lines), captures.end());
}

// Refers to the live list: further log lines can reallocate it, so don't hold iterators across
// logging.
const std::vector<LogLine>& LogCapture::Lines() const { return sink_->lines; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(sink_->lines.begin(), sink_->lines.end(), [&](const LogLine& line) {
    return line.level == level && line.text.find(text) != std::string::npos;
  });
}

std::size_t LogCapture::Count(LogLevel level) const {
  return static_cast<std::size_t>(
      std::count_if(sink_->lines.begin(), sink_->lines.end(),
                    [&](const LogLine& line) { return line.level == level; }));
}

void LogCapture::Clear() { sink_->lines.clear(); }

}  // namespace engine
