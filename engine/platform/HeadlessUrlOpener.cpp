/*
 * The web-address check alone decides the result; a repeated address is recorded again each time.
 */
#include "engine/platform/HeadlessUrlOpener.h"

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

}  // namespace engine
