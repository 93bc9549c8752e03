#pragma once

namespace vorn::app {

// Parses the command line and runs the chosen command; returns the process exit code
// (0 success, 2 bad usage).
int Run(int argc, char** argv);

}  // namespace vorn::app
