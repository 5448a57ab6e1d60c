/*
 * Issues the thermal chips' box commands through a CSensorPort. Send wraps one exchange between
 * opening and closing the pipes, and most commands use it; Probe expects pipes that are already
 * open, and Acknowledges opens and closes them around it. Each reply buffer is preset to a value
 * that reads as failure, because an exchange overwrites only the bytes the box sent. Power and
 * pin-configuration calls go straight to the port, which handles its own pipes.
 */
#include "SensorBox.h"

#include "../twinline/TwinlineProtocol.h"
#include "ThermalProtocol.h"

namespace {

constexpr char kWriteRegister[] = "Write register[%d] with 0x%04X";

}  // namespace

void CSensorBox::PowerUp(bool highVoltageOnA0, int secondConfig) {
  // The supply is forced to 0 after the first configuration and turned on only after the second.
  // This puts the chosen configuration and A0 voltage in place before the socket is powered.
  port_.SetConfig(kSocketConfig, 1, 1, 0, 0);
  port_.SetVcc(0);
  port_.SetConfig(secondConfig, 1, 1, highVoltageOnA0 ? 1 : 0, 0);
  port_.SetVcc(port_.DeviceVccMv());
}

void CSensorBox::PowerDown() {
  // The supply is removed before the pins are set idle.
  port_.SetVcc(0);
  port_.SetConfig(0, 0, 1, 0, 0);
}

bool CSensorBox::Send(bus::Request& request, std::uint8_t* reply, int replyLength) {
  if (!port_.OpenPipes()) return false;
  port_.Exchange(request, reply, replyLength);
  port_.ClosePipes();
  return true;
}

void CSensorBox::SetDevice(std::uint8_t select, std::uint8_t transferSize, bool checkReply) {
  bus::Request request = twinline::SetDeviceRequest(deviceTypeCode_, select, transferSize);
  // A lost reply must not read as the box's echo of the device type.
  std::uint8_t reply[twinline::kSetDeviceReplyLength] = {static_cast<std::uint8_t>(~deviceTypeCode_)};
  // The preset ~deviceTypeCode_ never equals the code, so a lost reply is logged when checkReply
  // is set. If the pipes do not open, nothing is logged.
  if (Send(request, reply, twinline::kSetDeviceReplyLength) && checkReply && reply[0] != deviceTypeCode_) {
    port_.Log(bus::Text("%s", bus::kSetDeviceFailed));
  }
}

std::optional<std::uint16_t> CSensorBox::ReadRegister(int index) {
  bus::Request request = twinline::ReadRequest(kRegisterBytes, static_cast<std::uint32_t>(index));
  // A lost reply reads as a missing acknowledge.
  std::uint8_t reply[kRegisterBytes + 1] = {twinline::kNoAcknowledge};
  if (!Send(request, reply, kRegisterBytes + 1)) return std::nullopt;
  if (reply[0] != 0) port_.Log(bus::Text("%s", bus::kNoAck));
  // Byte 0 is the acknowledge, with 0 meaning received, and bytes 1 and 2 hold the value high byte
  // first, so {0, 0x01, 0x90} gives 0x0190. The bytes after the preset start at 0, so a lost reply
  // returns 0.
  return static_cast<std::uint16_t>(reply[1] << 8 | reply[2]);
}

void CSensorBox::WriteRegister(int index, std::uint16_t value) {
  port_.Log(bus::Text(kWriteRegister, index, value));
  bus::Request request = bus::MakeRequest(twinline::kWrite, kRegisterBytes, static_cast<std::uint32_t>(index));
  // The value goes high byte first into request bytes 5 and 6: 0x0190 gives 0x01 and then 0x90.
  request[5] = static_cast<std::uint8_t>(value >> 8);
  request[6] = static_cast<std::uint8_t>(value);
  // A lost reply reads as a missing acknowledge.
  std::uint8_t reply[1] = {0};
  // Here a reply byte of 0 is what counts as no acknowledge. If the pipes do not open, nothing is
  // logged.
  if (Send(request, reply, 1) && reply[0] == 0) port_.Log(bus::Text("%s", bus::kNoAck));
}

std::optional<bool> CSensorBox::Acknowledges(std::uint8_t address) {
  if (!port_.OpenPipes()) return std::nullopt;
  const bool acknowledged = Probe(address);
  port_.ClosePipes();
  return acknowledged;
}

bool CSensorBox::Probe(std::uint8_t address) {
  bus::Request request = thermal::ProbeRequest(address);
  std::uint8_t reply[thermal::kProbeReplyLength] = {thermal::kNotAcknowledged};
  port_.Exchange(request, reply, thermal::kProbeReplyLength);
  // True only when the first reply byte is 0.
  return reply[0] == 0;
}

bool CSensorBox::SendProtectCommand() {
  bus::Request request = bus::MakeRequest(twinline::kWrite, 1, 0);
  std::uint8_t reply[1] = {0};
  // The result only tells whether the pipes opened; the reply is not examined.
  return Send(request, reply, 1);
}

bool CSensorBox::EventPinHigh() {
  port_.SetConfig(kSocketConfig, kEventConfig, 1, 0, 0);
  const bool high = port_.ReadPin();
  // Restoring kSocketConfig returns the socket to the two-wire bus wiring after the read.
  port_.SetConfig(kSocketConfig, 1, 1, 0, 0);
  return high;
}
