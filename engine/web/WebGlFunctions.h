#pragma once

#include "engine/gl/GlApi.h"

namespace engine {

// The renderer's GL functions in the browser: the WebGL2 bindings the toolchain links in, found
// by name from the renderer's own list of entry points (no run-time proc-address lookup).
[[nodiscard]] GlApi::Lookup WebGlFunctions();

}  // namespace engine
