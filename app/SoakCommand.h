#pragma once
#include <span>
#include <string_view>

namespace vorn::app {

// `vorn soak [--plays N] [--seed S]`: a long headless session over the shipped levels (see
// SoakRun); prints its figures. Exit 0 when nothing was found, 1 otherwise, 2 for bad usage.
int RunSoakCommand(std::span<const std::string_view> args);

}  // namespace vorn::app
