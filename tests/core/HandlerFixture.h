// A device opened with the real handler plug-ins over a simulated box, and
// what the box was sent.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "SimBoxFixture.h"
#include "app/host/DeviceHandlers.h"
#include "app/startup/FolderSettings.h"
#include "app/text/Format.h"
#include "app/ports/MemorySettings.h"
#include "box/Hardware.h"
#include "device/DeviceDocument.h"

class HandlerTest : public SimBoxTest {
 protected:
  /// Count bytes and addresses of transfer requests.
  using Chunks = std::vector<std::pair<int, std::uint32_t>>;

  HandlerTest() {
    settings.Write(folders::kSection, folders::kHandlersKey, u"Handlers");
    Host().AttachSettings(&settings);
    dir = std::filesystem::temp_directory_path() / ("calvex-bus-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  ~HandlerTest() override {
    doc.Close();
    Host().SetHardware(nullptr);
    Host().AttachSettings(nullptr);
    std::filesystem::remove_all(dir);
  }
  bool Open(const std::string& sim, const std::string& device, const std::string& extra = "") {
    Attach(sim);
    Host().SetHardware(std::make_unique<CHardware>(*link));
    const std::string path = (dir / "part.dev").string();
    // The sample description with the keys of `extra` replaced.
    std::ifstream in(std::string(CALVEX_SOURCE_DIR) + "/Devices/" + device + ".dev");
    std::ofstream out(path);
    for (std::string line; std::getline(in, line);) {
      const std::string key = line.substr(0, line.find(' ')) + " =";
      if (extra.find("\n" + key) == std::string::npos && !extra.starts_with(key)) out << line << '\n';
    }
    out << extra;
    out.close();
    const bool opened = doc.Open(calvex::FromUtf8(path));
    box->ClearRequests();
    user.lines.clear();
    return opened;
  }
  void Set(const char16_t* name, int value) { doc.SetProperty(name, calvex::Format(u"%d", value)); }
  /// Runs the device function; -1, with a failure, when no handler has it.
  int Run(const std::u16string& function) {
    const CDeviceFunction* f = Host().Handlers().FindFunction(function);
    EXPECT_NE(f, nullptr) << calvex::ToUtf8(function);
    return f ? CDeviceHandlers::Invoke(*f) : -1;
  }
  /// Runs a device function whose pin test fails, on fresh output: `line` is
  /// all it logs, the user is told, and the socket is never powered.
  int RunFailingPinTest(const std::u16string& function, const std::u16string& line) {
    box->ClearRequests();
    user.lines.clear();
    user.messages.clear();
    const int result = Run(function);
    EXPECT_EQ(user.lines, std::vector<std::u16string>{line});
    EXPECT_EQ(user.MessageTexts(),
              std::vector<std::u16string>{u"Opens/Shorts FAILED - Please check the Output panel!"});
    EXPECT_TRUE(Requests(0x11).empty()) << "the socket was never powered";
    return result;
  }
  /// The requests with this command code.
  std::vector<std::vector<std::uint8_t>> Requests(std::uint8_t command) const {
    std::vector<std::vector<std::uint8_t>> out;
    for (const auto& r : box->Requests()) {
      if (r[0] == command) out.push_back(r);
    }
    return out;
  }
  /// Requests with this command code: count byte and address.
  Chunks Sent(std::uint8_t command) const {
    Chunks out;
    for (const auto& r : Requests(command)) out.emplace_back(r[1], r[2] | r[3] << 8 | r[4] << 16);
    return out;
  }
  bool Logged(const std::u16string& line) const {
    return std::find(user.lines.begin(), user.lines.end(), line) != user.lines.end();
  }
  CMemorySettings settings;
  std::filesystem::path dir;
  CDeviceDocument doc;
};
