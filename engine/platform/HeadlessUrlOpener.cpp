/*
 * Sorts each address into opened_ or refused_ and launches nothing; the return value tells which
 * list grew.
 */
#include "engine/platform/HeadlessUrlOpener.h"

#include <utility>

namespace engine {

bool HeadlessUrlOpener::Open(std::string_view url) {
  if (!IsWebAddress(url)) {
    LogRefused(url);
    refused_.emplace_back(url);
    return false;
  }
  opened_.emplace_back(url);
  return true;
}

bool HeadlessUrlOpener::OpenFile(const std::filesystem::path& file) {
  std::string address = FileAddress(file);
  // An empty address means refusal, so the path itself is kept.
  if (address.empty()) {
    refused_.push_back(file.string());
    return false;
  }
  opened_.push_back(std::move(address));
  return true;
}

}  // namespace engine
