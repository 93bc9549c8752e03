#include "engine/platform/Application.h"

#include <utility>

namespace engine {
namespace {

std::string& Name() {
  static std::string name = Application::DEFAULT_PRODUCT_NAME;
  return name;
}

}  // namespace

const std::string& Application::ProductName() { return Name(); }

void Application::SetProductName(std::string name) {
  if (!name.empty()) Name() = std::move(name);
}

void Application::Reset() { Name() = DEFAULT_PRODUCT_NAME; }

}  // namespace engine
