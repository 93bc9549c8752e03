#pragma once

#include <string>

namespace engine {

// Facts about the application itself.
class Application {
 public:
  static constexpr const char* DEFAULT_PRODUCT_NAME = "vorn";

  // The product name of the build; the settings-store backup of the save is named after it.
  [[nodiscard]] static const std::string& ProductName();
  // An empty name is ignored.
  static void SetProductName(std::string name);
  static void Reset();
};

}  // namespace engine
