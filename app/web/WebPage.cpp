/*
 * Joins the page's script to the game. The constructor installs listeners that call Changed
 * through the WebAssembly function table, with the WebPage as `self`, and the destructor removes
 * them. Errors and the first frame go the other way, to optional functions on Module.
 * Module.vornLifecycle holds one set of listeners, so only one WebPage should exist at a time.
 */
#include "WebPage.h"

#include <emscripten/emscripten.h>

#include <string>
#include <utility>

namespace vorn::web {
namespace {
// JavaScript inside EM_JS is not C++: keep the formatter away from it.
// clang-format off

// `changed` is a void(void* self, int hidden).
EM_JS(void, vorn_page_watch, (void* changed, void* self), {
  const call = (hidden) => getWasmTableEntry(changed)(self, hidden ? 1 : 0);
  const page = Module.vornLifecycle = {};
  page.visibility = () => call(document.hidden);
  page.hide = () => call(true);
  page.show = () => call(document.hidden);
  document.addEventListener('visibilitychange', page.visibility);
  window.addEventListener('pagehide', page.hide);
  window.addEventListener('pageshow', page.show);
});

// Removal needs the very function objects that were added, which is why they are kept on Module.
EM_JS(void, vorn_page_unwatch, (), {
  const page = Module.vornLifecycle;
  if (!page) return;
  document.removeEventListener('visibilitychange', page.visibility);
  window.removeEventListener('pagehide', page.hide);
  window.removeEventListener('pageshow', page.show);
  Module.vornLifecycle = null;
});

EM_JS(void, vorn_page_error, (const char* message), {
  if (Module.showError) Module.showError(UTF8ToString(message));
});

EM_JS(void, vorn_page_first_frame, (), {
  if (Module.onFirstFrame) Module.onFirstFrame();
});

// clang-format on
}  // namespace

WebPage::WebPage(std::function<void(bool)> pause) : onPause(std::move(pause)) {
  vorn_page_watch(reinterpret_cast<void*>(&WebPage::Changed), this);
}

WebPage::~WebPage() { vorn_page_unwatch(); }

void WebPage::Changed(void* self, int hidden) {
  auto& page = *static_cast<WebPage*>(self);
  // Leaving a page can raise both visibilitychange and pagehide; the second changes nothing and is
  // dropped, so each pause is reported once.
  if ((hidden != 0) == page.paused) return;
  page.paused = hidden != 0;
  page.onPause(page.paused);
}

void WebPage::ShowError(std::string_view message) {
  // A string_view need not end in a null character, which UTF8ToString relies on; the copy adds
  // it.
  const std::string text(message);
  vorn_page_error(text.c_str());
}

void WebPage::FirstFrame() { vorn_page_first_frame(); }

}  // namespace vorn::web
