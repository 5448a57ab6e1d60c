/*
 * Runs start-up by calling the CStartupSteps port and the host in turn, and maps each failed step
 * to its own Result so the caller can tell which step stopped it. A pattern from the command line
 * that fails to open does not end start-up. Instead, the device prompt for it waits until the main
 * window has been shown.
 */
#include "app/startup/Startup.h"

#include <filesystem>

#include "app/documents/DocumentType.h"
#include "app/documents/Workspace.h"
#include "app/host/Host.h"
#include "app/startup/FolderSettings.h"
#include "app/text/Format.h"
#include "box/UsbDriver.h"
#include "device/DeviceDocument.h"

CStartup::CStartup(CSettingsStore& settings, CStartupSteps& steps, std::function<void(int)> pause,
                   std::u16string programFolder)
    : settings_(settings), steps_(steps), pause_(std::move(pause)), programFolder_(std::move(programFolder)) {}

std::u16string CStartup::FullPath(const std::u16string& path) {
  std::error_code error;
  // The error_code overload reports failure instead of throwing. lexically_normal drops "." and
  // ".." without touching the disk, so "dir/../a.hex" run from /w becomes /w/a.hex.
  const std::filesystem::path full = std::filesystem::absolute(calvex::ToUtf8(path), error);
  return error ? path : calvex::FromUtf8(full.lexically_normal().string());
}

void CStartup::ResetDutBuffer() {
  CBuffer& dut = Host().DutBuffer();
  dut.Resize(256);
  dut.SetWordSize(8);
  // Notify comes after both changes, so listeners see the new size and word size together.
  dut.Notify(kHintWordSizeChanged, nullptr);
}

void CStartup::PrepareSettings() {
  Host().AttachSettings(&settings_);
  folders::EnsureDefaults(settings_);
}

// A plain start reopens what was open last time; when nothing reopens the
// user is asked for a device.
void CStartup::OpenFirstDocuments() {
  bool restored = false;
  for (const std::u16string& path : CWorkspace::Load(settings_)) {
    // The call comes before "|| restored" so that every saved path is tried even after one has
    // opened; with the operands swapped, short-circuiting would skip the rest.
    restored = steps_.OpenDocument(CDocumentType::ForPath(path).Type(), path) || restored;
  }
  if (!restored) steps_.PromptAndOpen(CDocument::Type::Device);
}

CStartup::Result CStartup::Run(const CStartupOptions& options, std::unique_ptr<CUsbDriver> driver) {
  ResetDutBuffer();
  PrepareSettings();
  if (!steps_.RegisterDocumentTypes()) return Result::NoDocumentTypes;
  if (!steps_.CreateMainFrame()) return Result::NoMainFrame;
  CBoxCheck check(programFolder_, pause_);
  // The driver is handed to the check, and any outcome other than Continue ends start-up before
  // any window is shown.
  if (check.Run(std::move(driver)) != CBoxCheck::Outcome::Continue) return Result::BoxCheckEnded;
  bool deviceWanted = false;
  if (const auto& file = options.File()) {
    const std::u16string path = FullPath(*file);
    const CDocument::Type type = CDocumentType::ForPath(path).Type();
    if (!steps_.OpenDocument(type, path)) {
      // A device file that fails has no fallback, so start-up ends here.
      if (type == CDocument::Type::Device) return Result::OpenFailed;
      // No device is open yet, so a pattern is refused (the output pane
      // says why): the window stays, and the user is asked for a device.
      deviceWanted = true;
    }
  } else {
    OpenFirstDocuments();
  }
  steps_.ShowMainWindow();
  // The prompt runs only after ShowMainWindow, so the window is already visible.
  if (deviceWanted) steps_.PromptAndOpen(CDocument::Type::Device);
  Host().Caption(CDeviceDocument::kInsertCaption);
  return Result::Started;
}
