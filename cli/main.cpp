// calvex-cli: the core and the plug-ins without a window, for scripts.
#include <iostream>
#include <string>
#include <vector>

#include "cli/Cli.h"

int main(int argc, char** argv) { return RunCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr); }
