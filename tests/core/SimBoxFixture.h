// A host with a recording port and a link to a simulated box.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RecordingUser.h"
#include "app/Host.h"
#include "box/UsbLink.h"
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
