// The application's icon where a person meets it: on the main window and in
// the about box.
#include <wx/statbmp.h>

#include "RealProgram.h"
#include "XDesktop.h"
#include "ui/AboutDlg.h"
#include "ui/DropDownMenu.h"
#include "ui/MainFrame.h"
#include "ui/RibbonBar.h"

namespace {

class AppIcon : public RealProgram {
 protected:
  static CRibbonBar* RibbonBar() { return static_cast<CRibbonBar*>(Frame()->Ribbon()); }
};

TEST_F(AppIcon, MainWindowAndAboutBoxShowTheIcon) {
  RunWithGrid("24C02", "24C02.dev", [&] {
    EXPECT_TRUE(XDesktop::ActiveWindowHasIcon()) << "the main window offers the window manager no icon";

    // The arrow beside the help button at the right end of the ribbon's tab
    // row, then the last entry of its menu.
    ClickAt(OnMain([] { return Middle(RibbonBar()->HelpDropDown()->GetScreenRect()); }));
    ASSERT_TRUE(WaitFor("the help menu", [] { return ShownWindow<CDropDownMenu>() != nullptr; }));
    ClickAt(OnMain([] { return Middle(ShownWindow<CDropDownMenu>()->Entries().back()->GetScreenRect()); }));
    ASSERT_TRUE(WaitFor("the about box up", [] { return ShownWindow<CAboutDlg>() != nullptr; }));
    EXPECT_TRUE(WaitFor("the about box active", [] { return XDesktop::ActiveWindowTitle() == "About Calvex"; }));
    EXPECT_TRUE(OnMain([] {
      const CAboutDlg* about = ShownWindow<CAboutDlg>();
      if (!about) return false;
      for (wxWindow* child : about->GetChildren()) {
        auto* icon = dynamic_cast<wxStaticBitmap*>(child);
        if (icon && icon->IsShownOnScreen() && icon->GetBitmap().IsOk() && icon->GetSize().x >= 16) return true;
      }
      return false;
    })) << "no icon shown in the about box";
    Press(WXK_ESCAPE);
    EXPECT_TRUE(WaitFor("the about box closed", [] { return ShownWindow<CAboutDlg>() == nullptr; }));
  });
}

}  // namespace
