// A host set up as the program would be, with the test plug-ins as its
// handlers folder, a recording user and main window, settings in memory, and
// description files written to a scratch folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RecordingUser.h"
#include "app/startup/FolderSettings.h"
#include "app/text/Format.h"
#include "app/host/Host.h"
#include "app/ports/MainWindow.h"
#include "app/ports/MemorySettings.h"
#include "device/DeviceDocument.h"

class RecordingWindow : public CMainWindow {
 public:
  void RemoveDeviceCategory() override { calls.push_back("RemoveDeviceCategory"); }
  void SetDeviceMode(bool deviceLoaded, bool removeDeviceCategory) override {
    calls.push_back(std::string("SetDeviceMode ") + (deviceLoaded ? "1" : "0") + (removeDeviceCategory ? "1" : "0"));
  }
  void BuildDeviceFunctions(const std::vector<CDeviceHandler*>& bound) override {
    std::string call = "BuildDeviceFunctions";
    for (const CDeviceHandler* h : bound) call += " " + calvex::ToUtf8(h->Name());
    calls.push_back(call);
  }
  std::vector<std::string> calls;
};

class PluginTest : public ::testing::Test {
 protected:
  PluginTest() {
    settings.Write(folders::kSection, folders::kHandlersKey, u"TestHandlers");
    Host().AttachSettings(&settings);
    Host().AttachMainWindow(&window);
    scratch =
        std::filesystem::temp_directory_path() / ("calvex-plugin-test-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(scratch);
  }
  ~PluginTest() override {
    Host().AttachMainWindow(nullptr);
    Host().AttachSettings(nullptr);
    std::filesystem::remove_all(scratch);
  }

  void TearDown() override {
    // Every test leaves the host as it found it: no document, no handler.
    EXPECT_TRUE(Host().Documents().empty());
    EXPECT_EQ(Host().Handlers().Count(), 0u);
  }

  /// Writes a description with every required key and the given _CanUse
  /// value, followed by the extra lines.
  std::u16string WriteDevice(const std::string& canUse, const std::string& extra = "",
                             const std::string& file = "device.dev") {
    const std::filesystem::path path = scratch / file;
    std::ofstream(path) << "Manufacturer = Test\nName = T24\nPinCount = 8\n_CanUse = " << canUse
                        << "\nMemorySize = 16\nWordSize = 8\nMaxVCC = 5.5\nMinVCC = 1.8\n"
                        << extra;
    return calvex::FromUtf8(path.string());
  }

  const std::vector<std::u16string>& Lines() const { return hostUser.user.lines; }
  std::vector<std::u16string> Messages() const { return hostUser.user.MessageTexts(); }
  bool Logged(const std::u16string& line) const {
    const auto& lines = hostUser.user.lines;
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  HostFixture hostUser;
  RecordingWindow window;
  CMemorySettings settings;
  std::filesystem::path scratch;
};

inline const std::u16string kTestHandlers = calvex::FromUtf8(CALVEX_TEST_HANDLERS) + u"/";
