#include "engine/platform/HeadlessUrlOpener.h"

namespace engine {

bool HeadlessUrlOpener::Open(std::string_view url) {
  if (!IsWebAddress(url)) {
    LogRefused(url);
    refused.emplace_back(url);
    return false;
  }
  opened.emplace_back(url);
  return true;
}

}  // namespace engine
