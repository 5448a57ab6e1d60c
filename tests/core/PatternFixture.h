// A test fixture for the pattern files: a recording port, a scratch folder
// and a current device of a chosen geometry.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "RecordingUser.h"
#include "app/text/Format.h"
#include "device/DeviceDocument.h"

class PatternTest : public ::testing::Test {
 protected:
  PatternTest() {
    static int serial = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("calvex-patterns-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::create_directories(dir_);
  }
  ~PatternTest() override {
    std::error_code ec;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir_, ec);
  }

  /// Opens a device of that many words of that size as the current device
  /// (the DUT buffer takes its shape) and forgets the lines logged so far.
  void OpenDevice(std::uint32_t words, int wordSize) {
    std::ofstream(Path("device.dev")) << "Manufacturer = Test\nName = T" << words << "\nPinCount = 8\n"
                                      << "_CanUse = TWINLINE,\nMemorySize = " << words << "\nWordSize = " << wordSize
                                      << "\nPageSize = 8\nMaxVCC = 5.5\nMinVCC = 1.8\n";
    ASSERT_TRUE(device_.Load(calvex::FromUtf8(Path("device.dev"))));
    Host().AddDocument(&device_);
    host_.user.lines.clear();
    host_.user.progress.clear();
  }
  CDeviceDocument& Device() { return device_; }
  void SetSetting(std::u16string_view name, std::int32_t value) {
    device_.SetProperty(name, calvex::Format(u"%d", value));
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::u16string Path16(const std::string& name) const { return calvex::FromUtf8(Path(name)); }
  void WriteFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string ReadFile(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::u16string>& Lines() { return host_.user.lines; }
  RecordingUser& User() { return host_.user; }
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  HostFixture host_;
  std::filesystem::path dir_;
  CDeviceDocument device_;
};
