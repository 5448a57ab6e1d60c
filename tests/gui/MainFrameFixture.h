// A shown main window attached to the host, for the GUI tests of the frame.
#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>

#include "Screenshot.h"
#include "app/host/Host.h"
#include "ui/MainFrame.h"

class MainFrameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new CMainFrame();
    frame->Show();
    Host().AttachUi(frame);
    Host().AttachMainWindow(frame);
    // A window manager activates and sizes the new frame a little later;
    // the layout the tests look at comes after that.
    PumpUntil([this] { return frame->IsActive(); });
    Pump(200);
  }
  void TearDown() override {
    Host().AttachMainWindow(nullptr);
    Host().AttachUi(nullptr);
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
  }
  CMainFrame* frame = nullptr;
};
