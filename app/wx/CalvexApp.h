#pragma once

#include <wx/app.h>

class CMainFrame;

/// The desktop program's application object.
class CCalvexApp : public wxApp {
public:
  bool OnInit() override;
  int OnExit() override;

private:
  CMainFrame* frame_ = nullptr;
};
