/*
 * Passes an address to SDL only once IsWebAddress accepts it, logging either kind of failure.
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
  // SDL needs a null-terminated string, which a string_view does not guarantee.
  const std::string address(url);
  if (SDL_OpenURL(address.c_str()) != 0) {
    Log::Error("Cannot open \"{}\": {}", address, SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
