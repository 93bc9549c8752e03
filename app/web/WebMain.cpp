#include <emscripten/emscripten.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "WebApp.h"
#include "WebOptions.h"

namespace {
// JavaScript inside EM_JS is not C++: keep the formatter away from it.
// clang-format off

EM_JS(void, vorn_page_set_app, (void* app), { Module.vornApp = app; });

void RunFrame(void* app) { static_cast<vorn::web::WebApp*>(app)->Frame(); }

// clang-format on
}  // namespace

// The browser test's view of the game; `app` is Module.vornApp. The caller frees the text.
extern "C" EMSCRIPTEN_KEEPALIVE char* vorn_test_state(void* app) {
  return strdup(static_cast<const vorn::web::WebApp*>(app)->TestState().c_str());
}

// The page lost its hold on the game to another tab; `app` is Module.vornApp.
extern "C" EMSCRIPTEN_KEEPALIVE void vorn_yield_to_another_tab(void* app) {
  static_cast<vorn::web::WebApp*>(app)->YieldToAnotherTab();
}

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  // The app lives as long as the page: the browser calls RunFrame until the page goes.
  auto* app = new vorn::web::WebApp(vorn::web::WebOptions::Parse(args));
  vorn_page_set_app(app);
  emscripten_set_main_loop_arg(RunFrame, app, 0, false);
  return 0;
}
