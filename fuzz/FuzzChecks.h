#pragma once
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/context/Context.h"
#include "engine/platform/Log.h"

namespace vorn::fuzz {

// A property every input must keep; a broken one is reported like a crash.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz property broken: %s\n", what);
  std::abort();
}

// An error line that reaches a terminal must carry no control characters.
inline bool IsPrintable(std::string_view line) {
  for (const char c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

// The engine state the readers touch (the log's settings) lives in an engine context: one for
// the whole fuzzing process, current on its thread. Warnings about refused entries are expected
// by the thousand; only errors are shown.
inline void QuietLog() {
  static engine::Context context;
  engine::Context::MakeCurrent(&context);
  engine::Log::SetFilter(engine::LogLevel::Error);
}

}  // namespace vorn::fuzz
