// A recording stand-in for the box and the program behind the thermal-sensor
// logic: it keeps one trace of everything asked of it, in order, and answers
// like a thermal-sensor chip in the socket would.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "../../handlers/thermal/SensorApiPort.h"
#include "../../handlers/thermal/SensorPort.h"

class CFakeSensorPort : public CSensorPort {
 public:
  bool OpenPipes() override {
    if (!pipesWork) return false;
    EXPECT_FALSE(open_) << "pipes opened twice";
    open_ = true;
    return true;
  }
  void ClosePipes() override { open_ = false; }

  void Exchange(bus::Request& request, std::uint8_t* reply, int replyLength) override {
    EXPECT_TRUE(open_) << "a command without open pipes";
    std::string line = "send";
    for (int i = 0; i < 8; ++i) line += Hex(request[static_cast<std::size_t>(i)]);
    trace.push_back(line);
    if (silent) return;
    switch (request[0]) {
      case 0x26:
        select_ = request[6];
        EXPECT_EQ(replyLength, 3);
        reply[0] = setDeviceFails ? 0x55 : request[5];
        break;
      case 0x94:
        EXPECT_EQ(replyLength, 1);
        reply[0] = unacknowledged.count(request[5]) ? 1 : 0;
        break;
      case 0x24:
        EXPECT_EQ(replyLength, 3);
        reply[0] = nack ? 1 : 0;
        reply[1] = static_cast<std::uint8_t>(registers[request[2] & 7] >> 8);
        reply[2] = static_cast<std::uint8_t>(registers[request[2] & 7]);
        break;
      case 0x25:
        EXPECT_EQ(replyLength, 1);
        if (request[1] == 1) {
          Protect();
        } else if (!nack) {
          registers[request[2] & 7] = static_cast<std::uint16_t>(request[5] << 8 | request[6]);
        }
        reply[0] = nack ? 0 : 1;
        break;
      default: ADD_FAILURE() << "unexpected command " << int(request[0]);
    }
  }

  void SetVcc(int millivolts) override {
    EXPECT_FALSE(open_) << "SetVCC while the pipes are open";
    trace.push_back("SetVCC " + std::to_string(millivolts));
  }
  void SetConfig(int a, int b, int c, int d, int e) override {
    EXPECT_FALSE(open_) << "SetConfig while the pipes are open";
    char line[64];
    std::snprintf(line, sizeof line, "SetConfig %d,%d,%d,%d,%d", a, b, c, d, e);
    trace.push_back(line);
  }
  bool ReadPin() override {
    EXPECT_FALSE(open_) << "ReadPin while the pipes are open";
    trace.push_back("ReadPin");
    return pinHigh;
  }
  bool CheckPins() override {
    trace.push_back("pin test");
    return pinsPass;
  }
  int DeviceVccMv() override { return vccMv; }
  void Log(const std::u16string& line) override {
    lines.push_back(line);
    trace.push_back("log " + bus::Narrow(line.c_str()));
  }
  void Busy(bool on) override { trace.push_back(on ? "busy" : "not busy"); }
  void Pause(int milliseconds) override { trace.push_back("pause " + std::to_string(milliseconds)); }

  /// The trace entries that begin with `prefix`.
  std::vector<std::string> Only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& t : trace) {
      if (t.rfind(prefix, 0) == 0) out.push_back(t);
    }
    return out;
  }
  void Clear() {
    trace.clear();
    lines.clear();
  }

  // How the socket answers.
  bool pipesWork = true;
  bool pinsPass = true;
  bool pinHigh = false;
  bool nack = false;
  bool setDeviceFails = false;
  /// No reply at all: the reply bytes stay as the sender left them.
  bool silent = false;
  int vccMv = 3300;
  std::array<std::uint16_t, 8> registers{};
  /// Bus addresses the chip does not acknowledge: the protections set.
  std::set<std::uint8_t> unacknowledged;
  /// Whether the clear-all command also clears address 0x60 (the two-bank
  /// chip's block 3; on the single-array chip it is permanent).
  bool clearAllClears60 = false;

  std::vector<std::string> trace;
  std::vector<std::u16string> lines;

 private:
  static std::string Hex(std::uint8_t b) {
    char text[4];
    std::snprintf(text, sizeof text, " %02X", b);
    return text;
  }
  void Protect() {
    if (select_ != 0x66) {
      unacknowledged.insert(select_);
      return;
    }
    for (const std::uint8_t a : {0x62, 0x68, 0x6A}) unacknowledged.erase(a);
    if (clearAllClears60) unacknowledged.erase(0x60);
  }

  bool open_ = false;
  std::uint8_t select_ = 0xA0;
};

/// The plug-in's own port, without the waits for the chip.
class CQuickSensorApiPort : public CSensorApiPort {
 public:
  void Pause(int) override {}
};
