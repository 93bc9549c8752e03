/*
 * Holds the product name, target frame rate and screen wish in one State fetched from the current
 * engine context on every call, so getters and setters work on whichever context is current.
 */
#include "engine/platform/Application.h"

#include <utility>

#include "engine/context/Context.h"

namespace engine {
namespace {

struct State {
  std::string name = Application::DEFAULT_PRODUCT_NAME;
  int targetFrameRate = Application::DEFAULT_TARGET_FRAME_RATE;
  bool screenNeverSleeps = false;
};

State& S() { return Context::Current().Get<State>(); }

}  // namespace

const std::string& Application::ProductName() { return S().name; }

void Application::SetProductName(std::string name) {
  if (!name.empty()) S().name = std::move(name);
}

int Application::TargetFrameRate() { return S().targetFrameRate; }

void Application::SetTargetFrameRate(int framesPerSecond) {
  // Zero and negative rates leave the earlier rate standing, so 1 / TargetFrameRate() cannot
  // divide by zero.
  if (framesPerSecond >= 1) S().targetFrameRate = framesPerSecond;
}

bool Application::ScreenNeverSleeps() { return S().screenNeverSleeps; }

void Application::SetScreenNeverSleeps(bool neverSleeps) { S().screenNeverSleeps = neverSleeps; }

}  // namespace engine
