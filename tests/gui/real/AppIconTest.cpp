// The application's icon where a person meets it: on the main window and in
// the about box.
#include <wx/ribbon/bar.h>
#include <wx/statbmp.h>

#include <chrono>
#include <thread>

#include "RealProgram.h"
#include "XDesktop.h"
#include "ui/AboutDlg.h"
#include "ui/MainFrame.h"

namespace {

using AppIcon = RealProgram;

/// The about box open now, or none.
CAboutDlg* OpenAboutBox() {
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* about = dynamic_cast<CAboutDlg*>(window); about && about->IsShown()) return about;
  }
  return nullptr;
}

TEST_F(AppIcon, MainWindowAndAboutBoxShowTheIcon) {
  RunWithGrid("24C02", "24C02.dev", [&] {
    EXPECT_TRUE(XDesktop::ActiveWindowHasIcon()) << "the main window offers the window manager no icon";

    // The help button at the right end of the ribbon's tab row, then the
    // last entry of its menu.
    ClickAt(OnMain([] {
      wxRibbonBar* ribbon = Frame()->Ribbon();
      const int tabs = ribbon->GetPage(0)->GetPosition().y;
      return ribbon->ClientToScreen(wxPoint(ribbon->GetClientSize().x - 12, tabs / 2));
    }));
    Press(WXK_UP);
    Press(WXK_RETURN);
    ASSERT_TRUE(WaitFor("the about box up", [] { return OpenAboutBox() != nullptr; }));
    EXPECT_TRUE(WaitFor("the about box active", [] { return XDesktop::ActiveWindowTitle() == "About Calvex"; }));
    EXPECT_TRUE(OnMain([] {
      for (wxWindow* child : OpenAboutBox()->GetChildren()) {
        auto* icon = dynamic_cast<wxStaticBitmap*>(child);
        if (icon && icon->IsShownOnScreen() && icon->GetBitmap().IsOk() && icon->GetSize().x >= 16) return true;
      }
      return false;
    })) << "no icon shown in the about box";
    Press(WXK_ESCAPE);
    EXPECT_TRUE(WaitFor("the about box closed", [] { return OpenAboutBox() == nullptr; }));
  });
}

}  // namespace
