/*
 * Sends supply-voltage, pin-configuration, pin-read and pin-test commands to the box through
 * box::ReadBuffer. SetVCC and SetConfig open the pipes themselves, ReadPin and OpensShorts use
 * pipes that are already open, and all four close the pipes when done. The constructor switches
 * the supply off and zeroes the configuration.
 */
#include "box/Hardware.h"

#include <cstdint>

#include "box/BoxCommands.h"
#include "box/UsbLink.h"

CHardware::CHardware(CUsbLink& link) : link_(link) {
  SetVCC(0);
  SetConfig(0, 0, 0, 0, 0);
}

unsigned CHardware::EncodeVcc(int millivolts) {
  // A negative voltage would wrap into a high one: the socket gets none.
  if (millivolts < 0) return 0;
  // 5000 mV gives 500000 / 122 = 4098 (0x1002). The 64-bit product cannot overflow, and the result
  // is cut to 16 bits.
  return static_cast<std::uint16_t>(static_cast<std::int64_t>(millivolts) * 100 / 122);
}

void CHardware::SetVCC(int millivolts) {
  if (link_.OpenPipes()) {
    box::Request request = box::MakeRequest(box::kCmdSetVcc, 2);
    const unsigned value = EncodeVcc(millivolts);
    // The value goes high byte first into the payload, which starts at offset 5.
    request[5] = static_cast<std::uint8_t>(value >> 8);
    request[6] = static_cast<std::uint8_t>(value);
    std::uint8_t reply[1] = {};
    box::ReadBuffer(link_, request.data(), request.size(), reply, sizeof reply);
  }
  // The pipes are closed even when opening them failed.
  link_.ClosePipes();
}

void CHardware::SetConfig(int a, int b, int c, int d, int e) {
  if (link_.OpenPipes()) {
    box::Request request = box::MakeRequest(box::kCmdSetConfig, 5);
    const int values[] = {a, b, c, d, e};
    // Each value is cut to its low 8 bits.
    for (int i = 0; i < 5; ++i) request[5 + i] = static_cast<std::uint8_t>(values[i]);
    std::uint8_t reply[1] = {};
    box::ReadBuffer(link_, request.data(), request.size(), reply, sizeof reply);
  }
  link_.ClosePipes();
}

int CHardware::ReadPin() {
  const box::Request request = box::MakeRequest(box::kCmdReadPin, 2);
  // A reply that never came reads as the pin low.
  std::uint8_t reply[2] = {0xFF, 0xFF};
  box::ReadBuffer(link_, request.data(), request.size(), reply, sizeof reply);
  link_.ClosePipes();
  // Only byte 1 of the reply is judged: 0 means the pin is high.
  return reply[1] == 0 ? 1 : 0;
}

int CHardware::OpensShorts(int mask) {
  box::Request request = box::MakeRequest(box::kCmdPinTest, 1);
  request[5] = static_cast<std::uint8_t>(mask);
  // A reply that never came reads as every tested pin failing.
  std::uint8_t reply[1] = {0xFF};
  box::ReadBuffer(link_, request.data(), request.size(), reply, sizeof reply);
  link_.ClosePipes();
  // Only a reply byte of 0 counts as a pass.
  return reply[0] == 0 ? 1 : 0;
}
