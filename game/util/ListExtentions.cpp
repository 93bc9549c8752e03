/*
 * Logs the empty-pick warning for the header's templates, which keeps the log include out of that
 * header.
 */
#include "game/util/ListExtentions.h"

#include "engine/platform/Log.h"

namespace vorn::ListExtentions::detail {

void WarnNothingToChoose() {
  engine::Log::Warning(
      "GetRandom: there is no element to choose from; returning the default value.");
}

}  // namespace vorn::ListExtentions::detail
