/*
 * Turns a failed Ref dereference into a DeadRefError that names the target type.
 */
#include "engine/scene/Ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace engine {

void ThrowDeadRef(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so free must release it.
  const std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  const std::string name = status == 0 && demangled ? demangled.get() : type.name();
  throw DeadRefError(
      "Ref<" + name +
      "> dereferenced after its target was destroyed (or was never set); test it first");
}

}  // namespace engine
