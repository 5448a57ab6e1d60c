#include "app/wx/CalvexApp.h"

#include <memory>

#include "app/Host.h"
#include "device/DeviceDocument.h"
#include "ui/MainFrame.h"
#include "ui/WxText.h"

wxIMPLEMENT_APP(CCalvexApp);

bool CCalvexApp::OnInit() {
  // The command line is ours (a file to open), not wx's option parser's.
  frame_ = new CMainFrame();
  Host().AttachUi(frame_);
  frame_->Show();
  // A description named on the command line opens at once.
  if (argc > 1) {
    static CDeviceDocument device;
    device.Load(FromWx(argv[1]));
  }
  return true;
}

int CCalvexApp::OnExit() {
  Host().AttachUi(nullptr);
  return wxApp::OnExit();
}
