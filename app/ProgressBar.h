#pragma once
#include <cstddef>
#include <mutex>
#include <string>

namespace vorn::app {

// A one-line bar on the terminal for long runs, drawn on stderr only when that is a terminal,
// so piped tables and CI logs stay clean. Safe to advance from several threads.
class ProgressBar {
 public:
  ProgressBar(std::string label, std::size_t total);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void Advance(std::size_t by = 1);
  // Renames what is being counted (e.g. levels kept so far) on the next draw.
  void SetNote(std::string note);

 private:
  void Draw();

  std::mutex mutex;
  std::string label, note;
  std::size_t total = 0, done = 0;
  bool shown = false;
};

}  // namespace vorn::app
