#include "game/economy/DoubleExtentions.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "game/economy/ExtentionHelpers.h"

namespace vorn::DoubleExtentions {

std::string WholeNumber(double num, bool grouped) {
  if (!std::isfinite(num)) return "0";
  const std::string digits = fmt::format("{:.0f}", std::round(num));
  if (!grouped) return digits;
  const std::size_t start = digits.front() == '-' ? 1 : 0;
  std::string text = digits.substr(0, start);
  for (std::size_t i = start; i < digits.size(); ++i) {
    if (i > start && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string AbbrivateNum(double num) {
  if (!std::isfinite(num) || num < 1000) return WholeNumber(num, true);
  const std::vector<std::string>& suffixes = ExtentionHelpers::CURRENCY_ABBREVATIONS();
  // The logarithm can fall a hair short of a whole power (ln 10^6 / ln 1000 < 2): the exponent
  // is corrected against the powers themselves. Doubles end below 1000^103, well inside the
  // suffix table.
  int e = std::max(1, static_cast<int>(std::log(num) / std::log(1000.0)));
  while (std::pow(1000.0, e + 1) <= num) ++e;
  while (e > 1 && std::pow(1000.0, e) > num) --e;
  std::string mantissa = fmt::format("{:.2f}", num / std::pow(1000.0, e)).substr(0, 4);
  while (!mantissa.empty() && mantissa.front() == '.') mantissa.erase(0, 1);
  while (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
  return mantissa + suffixes[static_cast<std::size_t>(e - 1)];
}

}  // namespace vorn::DoubleExtentions
