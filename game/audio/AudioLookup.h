#pragma once

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace vorn {

[[nodiscard]] bool IsBlank(std::string_view text) noexcept;

// A blank name looks the record up by type, any other by its exact name; null when none matches.
template <class Record, class Type>
[[nodiscard]] std::shared_ptr<const Record> FindAudioRecord(
    const std::vector<std::shared_ptr<const Record>>& records, std::string_view name, Type type) {
  const bool byType = IsBlank(name);
  const auto found = std::find_if(records.begin(), records.end(), [&](const auto& record) {
    if (record == nullptr) return false;
    return byType ? record->TypeEnum() == type : record->Name() == name;
  });
  return found != records.end() ? *found : nullptr;
}

}  // namespace vorn
