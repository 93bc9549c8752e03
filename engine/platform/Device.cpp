/*
 * Keeps the processor count and screen size in one Facts value fetched from the current Context,
 * so setters and getters running under the same context work on the same numbers.
 */
#include "engine/platform/Device.h"

#include <algorithm>
#include <thread>

#include "engine/context/Context.h"

namespace engine {
namespace {

struct Facts {
  int processorCount = 0;  // 0: ask the system
  int screenWidth = Device::DEFAULT_SCREEN_WIDTH;
  int screenHeight = Device::DEFAULT_SCREEN_HEIGHT;
};

Facts& Current() { return Context::Current().Get<Facts>(); }

}  // namespace

int Device::ProcessorCount() {
  if (Current().processorCount > 0) return Current().processorCount;
  // hardware_concurrency may return 0 when the count is unknown; max turns that into 1.
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void Device::SetProcessorCount(int count) {
  if (count >= 1) Current().processorCount = count;
}

int Device::ScreenWidth() { return Current().screenWidth; }

int Device::ScreenHeight() { return Current().screenHeight; }

void Device::SetScreenSize(int width, int height) {
  // Both sides are checked before either is stored, so 0 x 1920 changes nothing.
  if (width <= 0 || height <= 0) return;
  Current().screenWidth = width;
  Current().screenHeight = height;
}

}  // namespace engine
