#pragma once

#include <wx/app.h>

#include <memory>

#include "app/ports/FilePrompt.h"
#include "app/ports/SettingsStore.h"
#include "ui/MessageBoxes.h"

class CAppSession;

/// The desktop program's application object: its settings, its file
/// dialogs and one session, started from the command line.
class CCalvexApp : public wxApp {
 public:
  /// With this set in the environment the program prints "idle" once its
  /// main window is up and idle, then closes it: start-up timing.
  static constexpr char kIdleProbe[] = "CALVEX_IDLE_PROBE";

  CCalvexApp();
  ~CCalvexApp() override;

  bool OnInit() override;
  /// The exit status: 1 when start-up failed, else the message loop's.
  int OnRun() override;
  int OnExit() override;

  /// The running session; none when start-up stopped early.
  CAppSession* Session() const { return session_.get(); }

 private:
  void OnFirstIdle(wxIdleEvent& event);

  CMessageBoxes messageBoxes_;
  std::unique_ptr<CSettingsStore> settings_;
  std::unique_ptr<CFilePrompt> prompt_;
  std::unique_ptr<CAppSession> session_;
  int startupStatus_ = 0;
};
