#include "engine/web/WebUrlOpener.h"

#include <emscripten/emscripten.h>

#include <string>

namespace engine {
namespace {
// JavaScript inside EM_JS is not C++: keep the formatter away from it.
// clang-format off

// With noopener the browser tells nothing back, not even whether a pop-up blocker stopped it.
EM_JS(void, vorn_open_tab, (const char* url),
      { window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer'); });

// clang-format on
}  // namespace

bool WebUrlOpener::Open(std::string_view url) {
  if (!IsWebAddress(url)) {
    LogRefused(url);
    return false;
  }
  const std::string address(url);
  vorn_open_tab(address.c_str());
  return true;
}

}  // namespace engine
