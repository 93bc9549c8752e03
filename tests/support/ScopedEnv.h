#pragma once
#include <stdlib.h>

#include <optional>
#include <string>

namespace vorn::test {

// Sets (or, with no value, removes) an environment variable for the scope's lifetime; SDL reads
// its video and audio drivers from there when they start.
class ScopedEnv {
 public:
  ScopedEnv(const char* variable, std::optional<std::string> value) : name(variable) {
    if (const char* old = getenv(variable)) previous = old;
    Set(value);
  }
  ~ScopedEnv() { Set(previous); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

  const char* name;
  std::optional<std::string> previous;
};

}  // namespace vorn::test
