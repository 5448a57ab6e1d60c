// Read, write and verify of a 128 KiB two-wire chip through the whole stack:
// the twinline plug-in, the plug-in API, the link, the simulator driver and
// the emulated chip, with no simulated bus time. At 400 kHz a 32-byte
// transfer keeps the bus busy for about 1 ms, so the host's share stays below
// 1 % while one exchange costs it less than 10 us. The last line is the host
// time per exchange of the slowest of the three functions.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>

#include "app/host/DeviceHandlers.h"
#include "app/startup/FolderSettings.h"
#include "app/text/Format.h"
#include "app/host/Host.h"
#include "app/ports/MemorySettings.h"
#include "box/Hardware.h"
#include "box/UsbLink.h"
#include "boxsim/SimDriver.h"
#include "cli/ConsoleUser.h"
#include "cli/ConsoleWindow.h"
#include "device/DeviceDocument.h"

int main(int, char** argv) {
  const std::filesystem::path bin = std::filesystem::canonical(argv[0]).parent_path();
  // The log goes nowhere while timing; a failure shows it.
  std::ostringstream log;
  CConsoleUser console(log, std::cerr);
  CConsoleWindow window;
  Host().AttachUi(&console);
  Host().AttachMainWindow(&window);
  CMemorySettings settings;
  folders::EnsureDefaults(settings);
  Host().AttachSettings(&settings);
  Host().Loader().OverrideFolder(calvex::FromUtf8((bin / "Handlers").string()));
  CSimConfig config;
  config.chip = "24C1024";
  auto driver = std::make_unique<SimDriver>(config);
  std::shared_ptr<CSimBox> box = driver->Box();
  box->KeepRequests(false);
  Host().SetLink(std::make_unique<CUsbLink>(std::move(driver)));
  if (!Host().Link()->FindBox()) return 1;
  Host().SetHardware(std::make_unique<CHardware>(*Host().Link()));
  CDeviceDocument doc;
  if (!doc.Open(calvex::FromUtf8((bin / "Devices" / "24C1024.dev").string()))) {
    std::cerr << log.str() << "cannot open 24C1024.dev\n";
    return 1;
  }
  std::mt19937 random(1);
  for (std::uint32_t i = 0; i < Host().DutBuffer().Size(); ++i) Host().DutBuffer().Write(i, random() & 0xFF);

  double slowest = 0;
  for (const char16_t* name : {u"Write", u"Read", u"Verify"}) {
    const CDeviceFunction* function = Host().Handlers().FindFunction(name);
    if (!function) return 1;
    const auto start = std::chrono::steady_clock::now();
    CDeviceHandlers::Invoke(*function);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // 4096 transfers of 32 bytes, and the pin test, set device and socket
    // commands around them.
    const double exchanges = 131072 / 32 + 10;
    std::printf("%s %.3f s\n", calvex::ToUtf8(name).c_str(), seconds);
    slowest = std::max(slowest, seconds * 1e6 / exchanges);
  }
  doc.Close();
  Host().SetHardware(nullptr);
  Host().SetLink(nullptr);
  Host().AttachMainWindow(nullptr);
  Host().AttachUi(nullptr);
  if (console.Alarmed()) std::cerr << log.str();
  std::printf("us_per_exchange %.2f\n", slowest);
  return 0;
}
