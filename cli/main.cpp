// calvex-cli: the core and the plug-ins without a window, for scripts.
#include <iostream>
#include <string>
#include <vector>

#include "app/Host.h"
#include "cli/Checksum.h"
#include "cli/ConsoleUser.h"
#include "cli/Convert.h"
#include "cli/Describe.h"

namespace {

int Usage(std::ostream& err) {
  err << "usage: calvex-cli COMMAND [ARGS]\n"
         "commands:\n"
         "  describe FILE.dev [options]   open a device description and print its properties\n"
         "  checksum PATTERN --dev FILE.dev        open a .hex or .bin pattern and log its checksum\n"
         "  convert IN OUT --dev FILE.dev          save a .hex pattern as .bin or a .bin one as .hex\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage(std::cerr);
  const std::string command = args.front();
  args.erase(args.begin());
  if (command == "--help" || command == "-h") {
    Usage(std::cout);
    return 0;
  }
  CConsoleUser console(std::cout, std::cerr);
  Host().AttachUi(&console);
  int status = 2;
  if (command == "describe") status = Describe(args, std::cout, std::cerr);
  else if (command == "checksum") status = Checksum(args, std::cerr);
  else if (command == "convert") status = Convert(args, std::cout, std::cerr);
  else Usage(std::cerr);
  Host().AttachUi(nullptr);
  return status;
}
