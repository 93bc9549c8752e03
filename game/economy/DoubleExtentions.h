#pragma once

#include <string>

namespace vorn::DoubleExtentions {

// Amounts below 1000 as the nearest whole number with grouped thousands ("999", "1,000" for
// 999.6); larger ones as three significant characters and a suffix ("1.50k", "12.3k", "100k",
// "1000k" for 999999, "1.00m", "1.00aa" for 10^18). Not-a-number and infinities read "0".
[[nodiscard]] std::string AbbrivateNum(double num);

// The nearest whole number, digits grouped by thousands with "," when `grouped`.
[[nodiscard]] std::string WholeNumber(double num, bool grouped);

}  // namespace vorn::DoubleExtentions
