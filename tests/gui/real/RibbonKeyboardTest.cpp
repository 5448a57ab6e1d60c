// The ribbon driven from the keyboard alone: Alt shows the key tips, typed
// tips open categories and run elements, Escape steps back.
#include <wx/ribbon/bar.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "RealProgram.h"
#include "app/commands/CommandIds.h"
#include "app/host/Host.h"
#include "app/text/Format.h"
#include "device/Buffer.h"
#include "patterns/BufferOperations.h"
#include "ui/MainFrame.h"
#include "ui/RibbonBuilder.h"
#include "ui/RibbonKeyboard.h"

namespace {

class RibbonKeyboard : public RealProgram {
 protected:
  // The tips on screen as "label=tip".
  static std::vector<std::string> ShownTips() {
    std::vector<std::string> shown;
    for (const CRibbonKeyboard::Tip& tip : Frame()->Keyboard().Tips()) {
      shown.push_back((tip.label + "=" + tip.text).ToStdString());
    }
    return shown;
  }

  static bool Showing(const std::string& tip) {
    const std::vector<std::string> shown = ShownTips();
    return std::find(shown.begin(), shown.end(), tip) != shown.end();
  }

  static bool NoTips() { return Frame()->Keyboard().Tips().empty(); }

  // The tip shown for the element of that label; empty when there is none.
  static std::string TipOf(const wxString& label) {
    for (const CRibbonKeyboard::Tip& tip : Frame()->Keyboard().Tips()) {
      if (tip.label == label) return tip.text.ToStdString();
    }
    return {};
  }

  static wxString ActiveCategory() {
    wxRibbonBar* ribbon = Frame()->Ribbon();
    return ribbon->GetPage(ribbon->GetActivePage())->GetLabel();
  }

  static bool FocusOn(int command) {
    wxWindow* focus = wxWindow::FindFocus();
    return focus && CRibbonBuilder::CommandOf(focus) == command;
  }
};

TEST_F(RibbonKeyboard, AltShowsTipsAndTypedTipsOpenCategoriesAndRunElements) {
  RunWithGrid("24C02", "24C02.dev", [&] {
    Press(WXK_ALT);
    ASSERT_TRUE(WaitFor("the first level's tips", [] { return Showing("File=f"); }))
        << testing::PrintToString(OnMain(ShownTips));
    for (const char* tip : {"Help=a", "Open=1", "Exit=2"}) EXPECT_TRUE(OnMain([tip] { return Showing(tip); })) << tip;
    for (const char* tab : {"Home", "Buffer", "Pattern", "Device Functions"}) {
      EXPECT_FALSE(OnMain([tab] { return TipOf(tab); }).empty()) << tab;
    }
    // Each tip sits over its element, inside the main window.
    EXPECT_TRUE(OnMain([] {
      const wxRect frame = Frame()->GetScreenRect();
      const auto tips = Frame()->Keyboard().Tips();
      return std::all_of(tips.begin(), tips.end(), [&](const auto& tip) { return frame.Contains(tip.screen); });
    }));

    // The Buffer category and its elements' tips, the fields' own among them.
    const std::string buffer = OnMain([] { return TipOf("Buffer"); });
    Type(buffer);
    ASSERT_TRUE(WaitFor("the Buffer category's tips", [] {
      return ActiveCategory() == "Buffer" && Showing("Start Address:=ss") && Showing("Size:=sz") &&
             Showing("Value:=sv");
    })) << testing::PrintToString(OnMain(ShownTips));
    EXPECT_FALSE(OnMain([] { return Showing("File=f"); })) << "the first level's tips are gone";

    // "Erase all" runs and the tips go.
    OnMain([] { return Host().DutBuffer().Write(0, 0x12), true; });
    Type(OnMain([] { return TipOf("Erase all"); }));
    EXPECT_TRUE(WaitFor("the buffer erased", [] {
      const std::vector<std::string> lines = OutputLines();
      return !lines.empty() && lines.back() == calvex::ToUtf8(std::u16string(bufferops::kEraseDutLog)) &&
             Host().DutBuffer().Read(0) != 0x12;
    }));
    EXPECT_TRUE(OnMain(NoTips));

    // Escape steps back from a category to the first level, then hides.
    Press(WXK_ALT);
    Type(buffer);
    ASSERT_TRUE(WaitFor("the Buffer tips again", [] { return Showing("Value:=sv"); }));
    Press(WXK_ESCAPE);
    EXPECT_TRUE(WaitFor("back at the first level", [] { return Showing("File=f") && !Showing("Value:=sv"); }));
    Press(WXK_ESCAPE);
    EXPECT_TRUE(WaitFor("no tips", NoTips));

    // A field's two-letter tip puts the keyboard into it.
    Press(WXK_ALT);
    Type(buffer + "s");
    EXPECT_TRUE(WaitFor("only the tips that start with s", [] {
      const auto tips = Frame()->Keyboard().Tips();
      return Showing("Value:=sv") &&
             std::all_of(tips.begin(), tips.end(), [](const auto& tip) { return tip.text.StartsWith("s"); });
    }));
    Type("v");
    EXPECT_TRUE(WaitFor("the keyboard in the Value field", [] { return FocusOn(cmd::kFillValue); }));

    // Tips several fields share lead to a choice among them by number.
    Press(WXK_ALT);
    Type(OnMain([] { return TipOf("Device Functions"); }));
    ASSERT_TRUE(WaitFor("the Device Functions tips", [] { return Showing("Block Size:=sz"); }));
    Type("sz");
    EXPECT_TRUE(WaitFor("the choice", [] { return Showing("Block Size:=1") && Showing("Buffer Start:=2"); }))
        << testing::PrintToString(OnMain(ShownTips));
    Type("2");
    EXPECT_TRUE(WaitFor("the keyboard in the Buffer Start field", [] { return FocusOn(cmd::kBufferStart); }));
    EXPECT_TRUE(OnMain(NoTips));
  });
}

}  // namespace
