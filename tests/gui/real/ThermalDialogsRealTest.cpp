// The thermal-sensor chips' dialogs in a person's hands: the software
// protection buttons with their tips, and the sensor dialog on the screen.
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/popupwin.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "RealProgram.h"
#include "ui/MainFrame.h"
#include "ui/grid/GridColours.h"

namespace {

constexpr char kSoftProtect[] = "Software protection";
constexpr int kSetRswp = 1001;
constexpr int kSetPswp = 1002;
constexpr int kClearRswp = 1003;

/// The modal dialog of that title on the screen, or none.
wxDialog* ShownDialog(const wxString& title) {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(window);
    if (dialog && dialog->IsModal() && dialog->IsShownOnScreen() && dialog->GetTitle() == title) return dialog;
  }
  return nullptr;
}

/// The tip shown over the dialog's buttons, or none.
wxPopupWindow* ShownTip(wxDialog* dialog) {
  for (wxWindow* child : dialog->GetChildren()) {
    auto* tip = dynamic_cast<wxPopupWindow*>(child);
    if (tip && tip->IsShownOnScreen()) return tip;
  }
  return nullptr;
}

wxRect ScreenRectOf(const wxString& title, int id) {
  wxDialog* dialog = ShownDialog(title);
  wxWindow* control = dialog ? dialog->FindWindow(id) : nullptr;
  return control ? control->GetScreenRect() : wxRect();
}

/// Which of the buttons the person can press.
std::vector<bool> Enabled(const std::vector<int>& ids) {
  std::vector<bool> states;
  wxDialog* dialog = ShownDialog(kSoftProtect);
  for (const int id : ids) states.push_back(dialog && dialog->FindWindow(id) && dialog->FindWindow(id)->IsEnabled());
  return states;
}

/// What the tip's pixels show: the colour most of them have, and the
/// contrast of the one that stands out most from it.
struct Painted {
  wxColour fill;
  double strongestContrast = 0;
};

Painted PaintedColours(wxWindow* window) {
  window->Update();
  const wxSize size = window->GetClientSize();
  wxBitmap bitmap(size);
  {
    wxClientDC source(window);
    wxMemoryDC target(bitmap);
    target.Blit(0, 0, size.x, size.y, &source, 0, 0);
  }
  const wxImage image = bitmap.ConvertToImage();
  std::map<std::tuple<int, int, int>, int> counts;
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x)
      ++counts[{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}];
  }
  const auto most =
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  Painted painted;
  if (most == counts.end()) return painted;
  painted.fill = wxColour(std::get<0>(most->first), std::get<1>(most->first), std::get<2>(most->first));
  for (const auto& [rgb, count] : counts) {
    const wxColour colour(std::get<0>(rgb), std::get<1>(rgb), std::get<2>(rgb));
    painted.strongestContrast = std::max(painted.strongestContrast, gridcolours::ContrastRatio(colour, painted.fill));
  }
  return painted;
}

class ThermalDialogs : public RealProgram {
 protected:
  static bool Logged(const std::string& line) {
    const std::vector<std::string> lines = OutputLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST_F(ThermalDialogs, FirstClickOnAButtonWithItsTipShownRunsIt) {
  RunWithGrid("KT9120", "KT9120.dev", [&] {
    ClickDeviceFunction(u"Software Protection");
    ASSERT_TRUE(WaitFor("the software protection dialog", [] { return ShownDialog(kSoftProtect) != nullptr; }));
    Settle();
    const std::vector<int> buttons = {kSetRswp, kClearRswp, kSetPswp};

    // The pointer rests on "Set RSWP" until its tip is up, then clicks once.
    const wxRect setRswp = OnMain([] { return ScreenRectOf(kSoftProtect, kSetRswp); });
    OnMain([&] { return wxUIActionSimulator().MouseMove(setRswp.GetPosition() + wxPoint(12, setRswp.height / 2)); });
    ASSERT_TRUE(WaitFor("the tip of Set RSWP", [] {
      wxPopupWindow* tip = ShownTip(ShownDialog(kSoftProtect));
      return tip && tip->GetLabel().StartsWith("Set RSWP\nUse this button to set the Reversible");
    }));
    EXPECT_FALSE(OnMain([&] { return ShownTip(ShownDialog(kSoftProtect))->GetScreenRect().Intersects(setRswp); }))
        << "the tip lies over its button";
    OnMain([] { return wxUIActionSimulator().MouseClick(); });
    EXPECT_TRUE(WaitFor("the chip's reversible protection set and read back", [] {
      return Logged("Setting the RSWP ... Done") && Logged("Reading RSWP flag ... The flag is set");
    }));
    EXPECT_TRUE(WaitFor("only Clear RSWP and Set PSWP left to press", [&] {
      return Enabled(buttons) == std::vector<bool>{false, true, true};
    }));
    EXPECT_FALSE(OnMain([] { return ShownTip(ShownDialog(kSoftProtect)) != nullptr; })) << "the click keeps the tip";

    // The warning that the permanent protection stays is there to be read.
    const wxRect setPswp = OnMain([] { return ScreenRectOf(kSoftProtect, kSetPswp); });
    OnMain([&] { return wxUIActionSimulator().MouseMove(setPswp.GetPosition() + wxPoint(12, setPswp.height / 2)); });
    ASSERT_TRUE(WaitFor("the tip of Set PSWP with its warning", [] {
      wxPopupWindow* tip = ShownTip(ShownDialog(kSoftProtect));
      return tip && tip->GetLabel() ==
                        "Set PSWP\nUse this button to set the Permanent Software Write Protection feature\n"
                        "ATTENTION! You can not clear this flag";
    }));
    Settle();
    OnMain([] {
      wxPopupWindow* tip = ShownTip(ShownDialog(kSoftProtect));
      EXPECT_GE(gridcolours::ContrastRatio(tip->GetForegroundColour(), tip->GetBackgroundColour()),
                gridcolours::kReadable);
      const Painted painted = PaintedColours(tip);
      EXPECT_EQ(painted.fill, tip->GetBackgroundColour()) << "the tip is filled with a colour of its own";
      EXPECT_GE(painted.strongestContrast, gridcolours::kReadable) << "its text stands out from the fill";
      return true;
    });
    OnMain([] { return wxUIActionSimulator().MouseClick(); });
    EXPECT_TRUE(WaitFor("the permanent protection set and every button disabled", [&] {
      return Logged("Setting the PSWP ... Done") && Enabled(buttons) == std::vector<bool>{false, false, false};
    }));
    Press(WXK_ESCAPE);
    EXPECT_TRUE(WaitFor("the dialog closed", [] { return ShownDialog(kSoftProtect) == nullptr; }));
  });
}

}  // namespace
