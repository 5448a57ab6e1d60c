// Start-up of the desktop program: the DUT buffer, the folder settings, the
// document types, the main frame, the box check, then the command line's
// file or the restored documents or the open-device prompt, and last the
// main window. Any failing step ends start-up before the window is shown.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/ports/SettingsStore.h"
#include "app/startup/BoxCheck.h"
#include "app/startup/StartupOptions.h"
#include "app/startup/StartupSteps.h"

class CUsbDriver;

class CStartup {
 public:
  enum class Result {
    Started,          ///< the main window is shown
    NoDocumentTypes,  ///< a document type could not be registered
    NoMainFrame,      ///< the main frame could not be created
    BoxCheckEnded,    ///< the box check ended the program
    OpenFailed,       ///< the file named on the command line did not open
  };

  /// The firmware file of an update is looked for in `programFolder`.
  CStartup(CSettingsStore& settings, CStartupSteps& steps, std::function<void(int)> pause,
           std::u16string programFolder);

  /// Runs start-up against the box behind `driver`.
  Result Run(const CStartupOptions& options, std::unique_ptr<CUsbDriver> driver);

 private:
  /// The path made absolute against the working folder, so that it is
  /// stored and shown in full; unchanged when that cannot be done.
  static std::u16string FullPath(const std::u16string& path);
  void ResetDutBuffer();
  void PrepareSettings();
  void OpenFirstDocuments();

  CSettingsStore& settings_;
  CStartupSteps& steps_;
  std::function<void(int)> pause_;
  std::u16string programFolder_;
};
