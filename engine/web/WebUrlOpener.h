#pragma once

#include "engine/platform/UrlOpener.h"

namespace engine {

// Opens a checked web address in a new tab, without giving the new page a handle on the game's.
class WebUrlOpener final : public UrlOpener {
 public:
  bool Open(std::string_view url) override;
};

}  // namespace engine
