#include "app/wx/CalvexApp.h"

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/utils.h>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/host/Host.h"
#include "app/startup/SettlingPause.h"
#include "app/startup/StartupOptions.h"
#include "app/wx/AppSession.h"
#include "app/wx/ConfigSettings.h"
#include "app/wx/WxFilePrompt.h"
#include "box/UsbDriver.h"
#include "box/UsbLink.h"
#include "boxsim/BoxDriverChoice.h"
#include "ui/MainFrame.h"
#include "ui/MessageLog.h"
#include "ui/WxText.h"

CCalvexApp::CCalvexApp() = default;

CCalvexApp::~CCalvexApp() = default;

// The command line is ours (--box and a file), not the framework's parser's.
bool CCalvexApp::OnInit() {
  SetVendorName(CConfigSettings::kCompany);
  SetAppName(CConfigSettings::kApplication);
  // The framework titles some of its message boxes with this name.
  SetAppDisplayName(ToWx(CMessageBoxes::kTitle));
  messageBoxes_.Register();
  delete wxLog::SetActiveTarget(new CMessageLog);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(argv[i].utf8_string());
  CStartupOptions options;
  if (!options.Parse(args)) {
    std::cerr << options.Error() << CStartupOptions::kUsage;
    startupStatus_ = 2;
    return true;
  }
  std::unique_ptr<CUsbDriver> driver = MakeBoxDriver(options.Box(), std::cerr);
  if (!driver) {
    startupStatus_ = 2;
    return true;
  }
  // The box's settling time runs from the driver's opening: the main
  // window is built within it.
  CSettlingPause pause(CSettlingPause::Clock::now());
  wxConfigBase::Set(new wxFileConfig(CConfigSettings::kApplication, CConfigSettings::kCompany));
  settings_ = std::make_unique<CConfigSettings>(*wxConfigBase::Get());
  prompt_ = std::make_unique<CWxFilePrompt>();
  session_ = std::make_unique<CAppSession>(*settings_, *prompt_, wxConfigBase::Get());
  if (session_->Start(options, std::move(driver), std::ref(pause)) != CStartup::Result::Started) {
    startupStatus_ = 1;
  } else if (wxGetEnv(kIdleProbe, nullptr)) {
    Bind(wxEVT_IDLE, &CCalvexApp::OnFirstIdle, this);
  }
  return true;
}

void CCalvexApp::OnFirstIdle(wxIdleEvent& event) {
  event.Skip();
  Unbind(wxEVT_IDLE, &CCalvexApp::OnFirstIdle, this);
  std::cout << "idle" << std::endl;
  if (CMainFrame* frame = session_->Frame()) frame->Close();
}

int CCalvexApp::OnRun() {
  if (startupStatus_ != 0) return startupStatus_;
  return wxApp::OnRun();
}

int CCalvexApp::OnExit() {
  // Windows waiting to be deleted still refer to the session's documents.
  DeletePendingObjects();
  session_.reset();
  // Giving the link back lets the simulated box save its state file.
  Host().SetLink(nullptr);
  Host().AttachSettings(nullptr);
  settings_.reset();
  delete wxConfigBase::Set(nullptr);
  return wxApp::OnExit();
}
