/*
 * Keeps one terminal line up to date by returning to its start and writing it again. Advance and
 * SetNote change the counters and the note under one mutex, and the destructor ends the line.
 */
#include "ProgressBar.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace vorn::app {
namespace {
constexpr std::size_t WIDTH = 30;
}

ProgressBar::ProgressBar(std::string what, std::size_t count)
    : label(std::move(what)), total(count), shown(isatty(STDERR_FILENO) != 0) {
  Draw();
}

ProgressBar::~ProgressBar() {
  if (shown) std::fputs("\n", stderr);
}

void ProgressBar::Advance(std::size_t by) {
  const std::lock_guard lock(mutex);
  done += by;
  Draw();
}

void ProgressBar::SetNote(std::string text) {
  const std::lock_guard lock(mutex);
  note = std::move(text);
}

void ProgressBar::Draw() {
  if (!shown || total == 0) return;
  // Capping `done` at `total` keeps `filled` within WIDTH, so the subtraction below can't wrap; 5
  // of 12 gives 5 * 30 / 12 = 12 marks.
  const std::size_t filled = std::min(done, total) * WIDTH / total;
  std::string bar(filled, '#');
  bar.append(WIDTH - filled, '.');
  std::fprintf(stderr, "\r%s [%s] %zu/%zu %s", label.c_str(), bar.c_str(), done, total,
               note.c_str());
  std::fflush(stderr);
}

}  // namespace vorn::app
