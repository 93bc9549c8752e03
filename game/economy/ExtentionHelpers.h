#pragma once

#include <string>
#include <vector>

namespace vorn::ExtentionHelpers {

// Suffixes of abbreviated amounts, one per power of 1000 from 10^3: "k", "m", "b", "t", "q",
// then "aa", "ab", ... "zz" (681 in all). Built once, on first use.
[[nodiscard]] const std::vector<std::string>& CURRENCY_ABBREVATIONS();

}  // namespace vorn::ExtentionHelpers
