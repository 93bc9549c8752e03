/*
 * Fills the table of GL function pointers by expanding one macro per listed name, and stops at the
 * first name the lookup cannot find, leaving later entries untouched.
 */
#include "engine/gl/GlApi.h"

namespace engine {

bool GlApi::Load(const Lookup& lookup, std::string& error) {
#define VORN_GL_LOAD(name)                                     \
  name = reinterpret_cast<decltype(name)>(lookup("gl" #name)); \
  if (name == nullptr) {                                       \
    error = "the GL context has no gl" #name;                  \
    return false;                                              \
  }
  VORN_GL_FUNCTIONS(VORN_GL_LOAD)
#undef VORN_GL_LOAD
  return true;
}

}  // namespace engine
