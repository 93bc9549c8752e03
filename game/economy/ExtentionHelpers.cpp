/*
 * Fills a function-local static, which C++ initializes once even across threads; index i holds the
 * suffix for 1000^(i+1).
 */
#include "game/economy/ExtentionHelpers.h"

namespace vorn::ExtentionHelpers {

const std::vector<std::string>& CURRENCY_ABBREVATIONS() {
  static const std::vector<std::string> table = [] {
    std::vector<std::string> suffixes{"k", "m", "b", "t", "q"};
    // "aa" lands at index 5, hence 1000^6 = 10^18.
    for (char first = 'a'; first <= 'z'; ++first)
      for (char second = 'a'; second <= 'z'; ++second) suffixes.push_back({first, second});
    return suffixes;
  }();
  return table;
}

}  // namespace vorn::ExtentionHelpers
