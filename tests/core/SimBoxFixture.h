// A host with a recording port and a link to a simulated box, and a
// simulated box on its own driven with raw request frames.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RecordingUser.h"
#include "app/host/Host.h"
#include "box/UsbLink.h"
#include "boxsim/SimBox.h"
#include "boxsim/SimConfig.h"
#include "boxsim/SimDriver.h"

class SimBoxTest : public ::testing::Test {
 protected:
  ~SimBoxTest() override { Host().SetLink(nullptr); }

  /// Makes the host's link over a simulated box with settings `config`
  /// (the text after "sim:"), found and with pipes closed.
  void Attach(const std::string& config = "", bool discover = true) {
    CSimConfig settings;
    std::string error;
    ASSERT_TRUE(CSimConfig::Parse(config, settings, error)) << error;
    auto d = std::make_unique<SimDriver>(settings);
    driver = d.get();
    box = d->Box();
    Host().SetLink(std::make_unique<CUsbLink>(std::move(d)));
    link = Host().Link();
    if (discover) {
      ASSERT_TRUE(link->FindBox());
      user.lines.clear();
    }
  }

  HostFixture host;
  RecordingUser& user = host.user;
  SimDriver* driver = nullptr;
  std::shared_ptr<CSimBox> box;
  CUsbLink* link = nullptr;
};

class SimFrameTest : public ::testing::Test {
 protected:
  using Bytes = std::vector<std::uint8_t>;

  ~SimFrameTest() override {
    box.reset();  // saves its state file before it goes
    std::filesystem::remove(statePath);
  }

  /// A request frame: command, count byte, 24-bit address, then the payload.
  static Bytes Frame(std::uint8_t command, std::uint8_t count, std::uint32_t address, const Bytes& payload = {}) {
    Bytes f(37, 0);
    f[0] = command;
    f[1] = count;
    f[2] = static_cast<std::uint8_t>(address);
    f[3] = static_cast<std::uint8_t>(address >> 8);
    f[4] = static_cast<std::uint8_t>(address >> 16);
    std::copy(payload.begin(), payload.end(), f.begin() + 5);
    return f;
  }
  /// A new box with settings `settings` (the text after "sim:").
  void Make(const std::string& settings) {
    CSimConfig config;
    std::string error;
    ASSERT_TRUE(CSimConfig::Parse(settings, config, error)) << error;
    box.reset();  // saves its state file before the next box reads it
    box = std::make_unique<CSimBox>(config);
  }
  Bytes Send(const Bytes& frame) { return box->Execute(frame.data(), frame.size()); }
  /// The socket as the handlers set it: the pin configuration, then the supply.
  void Power(const Bytes& config, std::uint16_t vcc) {
    Send(Frame(0x12, 5, 0, config));
    Send(Frame(0x11, 2, 0, {static_cast<std::uint8_t>(vcc >> 8), static_cast<std::uint8_t>(vcc)}));
  }

  std::unique_ptr<CSimBox> box;
  /// A state file of the test's own, removed at its end.
  std::string statePath =
      (std::filesystem::temp_directory_path() / ("calvex-sim-" + std::to_string(::getpid()) + ".state")).string();
};
