/*
 * Web addresses and files pass separate checks, then meet in Hand, the one place that calls SDL.
 */
#include "engine/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include <string>

#include "engine/platform/Log.h"

namespace engine {

bool SdlUrlOpener::Open(std::string_view url) {
  if (!IsWebAddress(url)) {
    LogRefused(url);
    return false;
  }
  // The copy adds the terminating null that SDL needs and a string_view need not have.
  return Hand(std::string(url));
}

bool SdlUrlOpener::OpenFile(const std::filesystem::path& file) {
  const std::string address = FileAddress(file);
  if (address.empty()) {
    Log::Warning("Not opening \"{}\": no such file", file.string());
    return false;
  }
  return Hand(address);
}

bool SdlUrlOpener::Hand(const std::string& address) {
  // Zero means the request was launched, not that the page loaded.
  if (SDL_OpenURL(address.c_str()) != 0) {
    Log::Error("Cannot open \"{}\": {}", address, SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
