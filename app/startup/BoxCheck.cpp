/*
 * Runs the start-up check of the box. Run replaces the host's link, waits the discovery pause and
 * looks for the box. When a box is found but gives no information, the user is asked to abort,
 * retry or ignore. A firmware version read from the box can lead to an offered update. The
 * hardware object is made over the link only when every step ends in Continue, including when no
 * box was found at all.
 */
#include "app/startup/BoxCheck.h"

#include "app/host/Host.h"
#include "app/text/Format.h"
#include "box/FirmwareUpdate.h"
#include "box/Hardware.h"
#include "box/UsbLink.h"

using calvex::Format;

CBoxCheck::CBoxCheck(std::u16string programFolder, std::function<void(int)> pause)
    : folder_(std::move(programFolder)), pause_(std::move(pause)) {}

void CBoxCheck::LogInfo() const {
  const box::BoxInfo& i = *info_;
  Host().Log(Format(kBoxId, i.id));
  // A firmware major of 0 or 0xFFFF prints the invalid-version line instead of the numbers.
  if (i.firmwareMajor != 0 && i.firmwareMajor != 0xFFFF) {
    Host().Log(Format(kVersions, i.bootMajor, i.bootMinor, i.firmwareMajor, i.firmwareMinor));
  } else {
    Host().Log(Format(kInvalidVersion, i.bootMajor, i.bootMinor));
  }
}

// False when the user aborts; true when the box answered or the user ignores it.
bool CBoxCheck::AskUntilAnswered() {
  CUsbLink& link = *Host().Link();
  for (;;) {
    // Retry asks the box again and shows the box once more on failure. Ignore, the default case,
    // returns true with info_ still empty, so CheckFirmware later sees version 0.
    switch (Host().Message(kNotConnected, MsgIcon::Warning, MsgButtons::AbortRetryIgnore)) {
      case MsgAnswer::Abort: return false;
      case MsgAnswer::Retry: {
        box::BoxInfo info;
        if (link.FindBox() && box::QueryBoxInfo(link, info)) {
          info_ = info;
          LogInfo();
          return true;
        }
        break;
      }
      default: return true;
    }
  }
}

CBoxCheck::Outcome CBoxCheck::OfferUpdate(const char16_t* question) {
  // Any answer but Yes counts as declining the update.
  if (Host().Message(question, MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes) {
    Host().Log(kDeclined);
    Host().Log(kDeclinedDetail);
    return Outcome::Continue;
  }
  CFirmwareUpdate update;
  CUsbLink* link = Host().Link();
  // A file that cannot be used leaves the box as it was: start-up goes on.
  if (update.Load(CFirmwareUpdate::FileName(folder_)) != 1) return Outcome::Continue;
  // Once erasing began, the box's flash is no longer the old firmware: a
  // failed step is the update failing.
  if (update.Erase(link) != 0 || update.Write(link) != 0 || update.Verify(link) != 0) {
    // The || chain stops at the first failing step, so after a failed erase no write or verify is
    // tried.
    Host().Message(kUpdateFailed, MsgIcon::Error, MsgButtons::Ok);
    return Outcome::UpdateFailed;
  }
  // After a good update, No continues start-up and Yes asks the caller to end the program.
  if (Host().Message(kRestart, MsgIcon::Information, MsgButtons::YesNo) == MsgAnswer::Yes) {
    return Outcome::RestartRequested;
  }
  return Outcome::Continue;
}

CBoxCheck::Outcome CBoxCheck::CheckFirmware() {
  const int major = info_ ? info_->firmwareMajor : 0;
  const int minor = info_ ? info_->firmwareMinor : 0;
  // Major and minor are joined as major * 1000 + minor, so 5.079 gives 5079, the expected version,
  // while 5.078 gives 5078 and is offered the update.
  const int version = major * 1000 + minor;
  if (version == kExpectedVersion) {
    Host().Log(kUpToDate);
    return Outcome::Continue;
  }
  // Version 0 means no information was read, so start-up goes on quietly.
  if (version == 0) return Outcome::Continue;
  if (version < kExpectedVersion) return OfferUpdate(kOldFirmware);
  // A major of 0xFFFF gives at least 65535000, so it only gets here after the older-version test;
  // it gets the upload question.
  if (major == 0xFFFF) return OfferUpdate(kNoFirmware);
  Host().Log(kNewerFirmware);
  return Outcome::Continue;
}

CBoxCheck::Outcome CBoxCheck::Run(std::unique_ptr<CUsbDriver> driver) {
  // Cleared so a second Run starts with no information from the first.
  info_.reset();
  Host().Log(kInitializing);
  Host().SetLink(std::make_unique<CUsbLink>(std::move(driver)));
  CUsbLink& link = *Host().Link();
  pause_(kDiscoveryPauseMs);
  if (link.FindBox()) {
    box::BoxInfo info;
    if (box::QueryBoxInfo(link, info)) {
      info_ = info;
      LogInfo();
    } else if (!AskUntilAnswered()) {
      return Outcome::Aborted;
    }
    const Outcome outcome = CheckFirmware();
    if (outcome != Outcome::Continue) return outcome;
  }
  // Reached both when the box answered and when no box was found.
  Host().SetHardware(std::make_unique<CHardware>(link));
  return Outcome::Continue;
}
