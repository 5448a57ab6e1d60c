#pragma once

class CUsbLink;

/// Supply voltage, pin configuration, pin reading and the pin test of the
/// socket. Each operation runs with pipes of its own and closes both pipes
/// afterwards, so nobody may hold the pipes while calling it.
class CHardware {
 public:
  /// Starts the socket unpowered and unconfigured.
  explicit CHardware(CUsbLink& link);
  virtual ~CHardware() = default;
  CHardware(const CHardware&) = delete;
  CHardware& operator=(const CHardware&) = delete;

  void SetVCC(int millivolts);
  void SetConfig(int a, int b, int c, int d, int e);
  /// Expects the pipes open (the exported function opens them); closes them.
  /// 1 when the box reports the pin high.
  int ReadPin();
  /// Expects the pipes open as ReadPin; 1 when every pin in `mask` passed.
  int OpensShorts(int mask);

  /// The value sent for a supply voltage: millivolts × 100 / 122, 16 bits.
  static unsigned EncodeVcc(int millivolts);

 private:
  CUsbLink& link_;
};
