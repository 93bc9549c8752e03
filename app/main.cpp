/*
 * Hands the command line to Run and returns its result as the exit code.
 */
#include "CommandLine.h"

int main(int argc, char** argv) { return vorn::app::Run(argc, argv); }
