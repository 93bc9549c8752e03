/*
 * Each listed entry point expands to one name comparison, so a lookup walks the list; an unlisted
 * name gives nullptr.
 */
#include "engine/web/WebGlFunctions.h"

#include <cstring>

namespace engine {

GlApi::Lookup WebGlFunctions() {
  return [](const char* name) -> void* {
#define VORN_WEB_GL_FUNCTION(entry) \
  if (std::strcmp(name, "gl" #entry) == 0) return reinterpret_cast<void*>(&::gl##entry);
    VORN_GL_FUNCTIONS(VORN_WEB_GL_FUNCTION)
#undef VORN_WEB_GL_FUNCTION
    return nullptr;
  };
}

}  // namespace engine
