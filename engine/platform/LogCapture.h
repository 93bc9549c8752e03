#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/LogLevel.h"

namespace engine {

struct LogLine {
  LogLevel level;
  std::string text;
};

// Records every line the engine log shows in the current engine context while it is alive (lines
// removed by the filter are not shown, so they are not recorded either). For tests; captures may
// nest, each sees every line.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] const std::vector<LogLine>& Lines() const;
  // True when a line of `level` contains `text`.
  [[nodiscard]] bool Contains(LogLevel level, std::string_view text) const;
  [[nodiscard]] std::size_t Count(LogLevel level) const;
  void Clear();

 private:
  class Sink;
  std::shared_ptr<Sink> sink_;
  std::uint64_t context_;  // the serial of the engine context it listens to
};

}  // namespace engine
