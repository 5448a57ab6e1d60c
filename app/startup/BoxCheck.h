// The box check of start-up: discovery, box information, the firmware
// decision with the optional update, and the hardware object.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "box/BoxCommands.h"

class CUsbDriver;

class CBoxCheck {
 public:
  /// How start-up goes on after the check.
  enum class Outcome {
    Continue,          ///< start-up goes on
    Aborted,           ///< the user gave up on a box that does not answer
    UpdateFailed,      ///< the flash did not verify after an update
    RestartRequested,  ///< the update succeeded and the user ends the program to restart it
  };

  static constexpr int kExpectedVersion = 5079;
  static constexpr int kDiscoveryPauseMs = 300;

  static constexpr const char16_t* kInitializing = u"Initializing the USB";
  static constexpr const char16_t* kBoxId = u"    Box ID: %08X";
  static constexpr const char16_t* kVersions = u"    Bootloader: %d.%03d   -   Firmware: %d.%03d";
  static constexpr const char16_t* kInvalidVersion = u"    Bootloader: %d.%03d   -   Firmware: <invalid version>";
  static constexpr const char16_t* kNotConnected =
      u"The box is not connected! Please insert the box into a valid USB socket";
  static constexpr const char16_t* kUpToDate = u"    Firmware is updated !";
  static constexpr const char16_t* kOldFirmware = u"Warning: The box has an old firmware - OK to update the firmware ?";
  static constexpr const char16_t* kNoFirmware =
      u"Warning: The box need the the firmware - OK to upload the firmware ?";
  static constexpr const char16_t* kNewerFirmware = u"ERROR: Invalid firmware - Please contact the manufacturer !";
  static constexpr const char16_t* kDeclined = u"Warning: You chose not to update the firmware!";
  static constexpr const char16_t* kDeclinedDetail = u"         The program may not work correctly !";
  static constexpr const char16_t* kUpdateFailed = u"ERROR: Firmware update failed - please contact the manufacturer";
  static constexpr const char16_t* kRestart = u"Please restart the Calvex application";

  /// `programFolder` holds the firmware file; `pause` waits the given milliseconds.
  CBoxCheck(std::u16string programFolder, std::function<void(int)> pause);

  /// Runs the check with a new link over `driver`; the host keeps the link
  /// and, unless the user aborted, the hardware object.
  Outcome Run(std::unique_ptr<CUsbDriver> driver);

  /// The box information, when a query succeeded.
  const std::optional<box::BoxInfo>& Info() const { return info_; }

 private:
  bool AskUntilAnswered();
  Outcome CheckFirmware();
  Outcome OfferUpdate(const char16_t* question);
  void LogInfo() const;

  std::u16string folder_;
  std::function<void(int)> pause_;
  std::optional<box::BoxInfo> info_;
};
