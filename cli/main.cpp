// calvex-cli: the core and the plug-ins without a window, for scripts.
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/Host.h"
#include "boxsim/SimConfig.h"
#include "cli/Box.h"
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
         "  convert IN OUT --dev FILE.dev          save a .hex pattern as .bin or a .bin one as .hex\n"
      << BoxUsage() << CSimConfig::Help();
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  std::string boxOption;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.starts_with("--box=")) boxOption = a.substr(6);
    else args.push_back(a);
  }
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
  else if (command == "box") {
    std::error_code error;
    const std::string folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path().string();
    status = BoxCommand(args, boxOption, folder, std::cout, std::cerr,
                        [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); });
  } else Usage(std::cerr);
  Host().AttachUi(nullptr);
  return status;
}
