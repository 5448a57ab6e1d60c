// The thermal-sensor chips' dialogs in a person's hands: the software
// protection buttons with their tips, and the sensor dialog on the screen.
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/popupwin.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "../CaptureClient.h"
#include "../ThermalDialogControls.h"
#include "RealProgram.h"
#include "handlers/thermal/WriteProtectionPanel.h"
#include "handlers/thermal/ui/DlgShowTemp.h"
#include "ui/MainFrame.h"
#include "ui/grid/GridColours.h"

namespace {

using Buttons = CWriteProtectionPanel;
using thermalcontrols::ShownTip;

// Dialog titles: ShownDialog finds a dialog by matching its title against these.
constexpr char kSoftProtect[] = "Software protection";
constexpr char kSensor[] = "KT9120";
/// Alarm high, alarm low and critical limit of the single-array chip.
constexpr int kLimitEdits[] = {CDlgShowTemp::kAlarmHighEdit, thermalcontrols::kSingleArray.alarmLowEdit,
                               thermalcontrols::kSingleArray.criticalEdit};
// The id of the button that leaves both dialogs.
constexpr int kExit = wxID_CANCEL;
/// The smallest screen the dialog is made for.
const wxSize kSmallScreen(1024, 768);
/// How far from the main window's middle a dialog still looks centred on it.
constexpr int kCentred = 8;

// Formats a rectangle for failure messages, e.g. a 300 by 200 rectangle at 10,20 reads "300x200 at
// 10,20".
std::string Describe(const wxRect& rect) {
  return std::to_string(rect.width) + "x" + std::to_string(rect.height) + " at " + std::to_string(rect.x) + "," +
         std::to_string(rect.y);
}

/// The modal dialog of that title on the screen, or none.
wxDialog* ShownDialog(const wxString& title) {
  // Only a modal dialog whose title matches exactly; a non-modal window of the same title is
  // passed over.
  return RealProgram::ShownWindow<wxDialog>(
      [&title](const wxDialog& dialog) { return dialog.IsModal() && dialog.GetTitle() == title; });
}

/// The control of the shown dialog, or none.
wxWindow* ControlOf(const wxString& title, int id) {
  wxDialog* dialog = ShownDialog(title);
  // FindWindow searches the dialog and its children by id; without a dialog on screen there is
  // nothing to search.
  return dialog ? dialog->FindWindow(id) : nullptr;
}

std::string LabelOf(const wxString& title, int id) {
  const wxWindow* control = ControlOf(title, id);
  // An empty label for a missing control makes a label comparison fail instead of dereferencing
  // null.
  return control ? control->GetLabel().utf8_string() : std::string();
}

wxRect ScreenRectOf(const wxString& title, int id) {
  const wxWindow* control = ControlOf(title, id);
  // An empty rectangle for a missing control; ClickControl relies on that to fail before clicking.
  return control ? control->GetScreenRect() : wxRect();
}

/// Which of the buttons the person can press.
std::vector<bool> Enabled(const std::vector<int>& ids) {
  std::vector<bool> states;
  wxDialog* dialog = ShownDialog(kSoftProtect);
  // A missing dialog or button counts as not pressable, so the result always has one entry per id
  // in the order given, which tests compare against a literal vector.
  for (const int id : ids) states.push_back(dialog && dialog->FindWindow(id) && dialog->FindWindow(id)->IsEnabled());
  return states;
}

/// What the tip's pixels show: the colour most of them have, and the
/// contrast of the one that stands out most from it.
struct Painted {
  wxColour fill;
  double strongestContrast = 0;
};

// Runs on the main thread: it grabs the window's client area and counts each exact RGB value. For
// a tip with 900 background pixels and 100 text pixels, the background becomes the fill, and the
// contrast is the largest ratio between any counted colour and that fill.
Painted PaintedColours(wxWindow* window) {
  const wxImage image = CaptureClient(window);
  std::map<std::tuple<int, int, int>, int> counts;
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x)
      ++counts[{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}];
  }
  // On a tie, max_element keeps the first maximum in the map's RGB order.
  const auto most =
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  Painted painted;
  // An empty capture leaves the default colour and a contrast of 0, which fails the readability
  // checks.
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
  /// Clicks the middle of a control of the shown dialog.
  void ClickControl(const wxString& title, int id) {
    // Read on the main thread; the click itself comes from the person's thread, through the X
    // server.
    const wxRect rect = OnMain([&] { return ScreenRectOf(title, id); });
    ASSERT_FALSE(rect.IsEmpty()) << "control " << id << " is not on screen";
    ClickAt(Middle(rect));
  }

  /// Moves the pointer onto the button and lets it rest there until the
  /// button's tip is up: where the tip is on the screen and what it reads.
  std::pair<wxRect, std::string> RestOn(int id) {
    // The pointer goes 12 pixels in from the button's left edge, at half its height: for an 80 by
    // 24 button at 100,50 that is 112,62.
    const wxRect button = OnMain([id] { return ScreenRectOf(kSoftProtect, id); });
    OnMain([&] { return wxUIActionSimulator().MouseMove(button.GetPosition() + wxPoint(12, button.height / 2)); });
    std::pair<wxRect, std::string> tip;
    // The condition records the tip's place and text each time it finds one. If no tip appears,
    // the failure is recorded and an empty pair comes back, so the caller carries on.
    EXPECT_TRUE(WaitFor("the button's tip",
                        [&] {
                          const wxPopupWindow* shown = ShownTip(ShownDialog(kSoftProtect));
                          if (shown) tip = {shown->GetScreenRect(), shown->GetLabel().utf8_string()};
                          return shown != nullptr;
                        }))
        << "button " << id;
    return tip;
  }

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
    // The order here is the order of the states Enabled returns below.
    const std::vector<int> buttons = {Buttons::kSetRswp, Buttons::kClearRswp, Buttons::kSetPswp};

    // The pointer rests on "Set RSWP" until its tip is up, then clicks once.
    const auto [rswpTip, rswpText] = RestOn(Buttons::kSetRswp);
    EXPECT_EQ(rswpText, "Set RSWP\nUse this button to set the Reversible Software Write Protection feature");
    // The tip must leave the button free so that the click at the resting pointer lands on the
    // button, not on the tip.
    EXPECT_FALSE(rswpTip.Intersects(OnMain([] { return ScreenRectOf(kSoftProtect, Buttons::kSetRswp); })))
        << "the tip lies over its button";
    // Clicks where the pointer already rests, with the tip still up, so this is the first click
    // the button gets.
    OnMain([] { return wxUIActionSimulator().MouseClick(); });
    EXPECT_TRUE(WaitFor("the chip's reversible protection set and read back", [] {
      return Logged("Setting the RSWP ... Done") && Logged("Reading RSWP flag ... The flag is set");
    }));
    // Setting the reversible flag disables only its own button.
    EXPECT_TRUE(WaitFor("only Clear RSWP and Set PSWP left to press", [&] {
      return Enabled(buttons) == std::vector<bool>{false, true, true};
    }));
    EXPECT_FALSE(OnMain([] { return ShownTip(ShownDialog(kSoftProtect)) != nullptr; })) << "the click keeps the tip";

    // The warning that the permanent protection stays is there to be read.
    EXPECT_EQ(RestOn(Buttons::kSetPswp).second,
              "Set PSWP\nUse this button to set the Permanent Software Write Protection feature\n"
              "ATTENTION! You can not clear this flag");
    // Lets the tip finish drawing before its pixels are captured.
    Settle();
    OnMain([] {
      wxPopupWindow* tip = ShownTip(ShownDialog(kSoftProtect));
      // OnMain needs a result, so a missing tip is reported here and the checks are skipped.
      if (!tip) {
        ADD_FAILURE() << "the tip of Set PSWP is gone before its colours were looked at";
        return false;
      }
      // The declared colours must be readable, and so must the colours actually painted.
      EXPECT_GE(gridcolours::ContrastRatio(tip->GetForegroundColour(), tip->GetBackgroundColour()),
                gridcolours::kReadable);
      const Painted painted = PaintedColours(tip);
      EXPECT_EQ(painted.fill, tip->GetBackgroundColour()) << "the tip is filled with a colour of its own";
      EXPECT_GE(painted.strongestContrast, gridcolours::kReadable) << "its text stands out from the fill";
      return true;
    });
    // Clicks Set PSWP where its tip came up; the permanent flag leaves nothing to press, not even
    // Clear RSWP.
    OnMain([] { return wxUIActionSimulator().MouseClick(); });
    EXPECT_TRUE(WaitFor("the permanent protection set and every button disabled", [&] {
      return Logged("Setting the PSWP ... Done") && Enabled(buttons) == std::vector<bool>{false, false, false};
    }));
    Press(WXK_ESCAPE);
    EXPECT_TRUE(WaitFor("the dialog closed", [] { return ShownDialog(kSoftProtect) == nullptr; }));
  });
}

TEST_F(ThermalDialogs, ClickThroughWhereATipLayOverAnotherButton) {
  RunWithGrid("KT9140", "KT9140.dev", [&] {
    ClickDeviceFunction(u"Software Protection");
    ASSERT_TRUE(WaitFor("the software protection dialog", [] { return ShownDialog(kSoftProtect) != nullptr; }));
    Settle();
    // Block 1 is protected first so that Clear ALL SWP has something to undo, shown by Set SWP 1
    // becoming pressable again.
    RestOn(Buttons::kSetSwp1);
    OnMain([] { return wxUIActionSimulator().MouseClick(); });
    ASSERT_TRUE(WaitFor("block 1 protected and its button disabled", [] {
      return Logged("Setting the SWP for block 1 ... Done") && Enabled({Buttons::kSetSwp1}) == std::vector<bool>{false};
    }));

    // The tip of "Set SWP 0" hangs over the top of "Clear ALL SWP"; the
    // person goes from one button straight to that part of the other.
    const wxRect tip = RestOn(Buttons::kSetSwp0).first;
    // The part of Clear ALL SWP that the tip covers; the pointer goes straight into it from Set
    // SWP 0.
    const wxRect under = tip.Intersect(OnMain([] { return ScreenRectOf(kSoftProtect, Buttons::kClearAllSwp); }));
    ASSERT_FALSE(under.IsEmpty()) << "the tip at " << Describe(tip) << " covers no part of Clear ALL SWP";
    OnMain([&] { return wxUIActionSimulator().MouseMove(Middle(under)); });
    // The tip must vanish once the pointer leaves its button; otherwise the next click would hit
    // the tip instead of Clear ALL SWP.
    EXPECT_TRUE(WaitFor("the tip gone with the pointer off its button",
                        [] { return ShownTip(ShownDialog(kSoftProtect)) == nullptr; }));
    OnMain([] { return wxUIActionSimulator().MouseClick(); });
    EXPECT_TRUE(WaitFor("every block free again", [] {
      return Logged("Clearing all SWPs ... Done") && Enabled({Buttons::kSetSwp1}) == std::vector<bool>{true};
    }));
    // This time the dialog is left through its exit button, where the first test used Escape.
    ClickControl(kSoftProtect, kExit);
    EXPECT_TRUE(WaitFor("the dialog closed", [] { return ShownDialog(kSoftProtect) == nullptr; }));
  });
}

TEST_F(ThermalDialogs, SensorDialogFitsSmallScreensAndShowsHotTemperaturesWhole) {
  RunWithGrid(
      "KT9120", "KT9120.dev",
      [&] {
        ClickDeviceFunction(u"Thermal Sensor");
        // The label only reads 125.0000 °C once the dialog has read the chip, whose temperature
        // the ",temp=125" box option sets.
        ASSERT_TRUE(WaitFor("the sensor dialog with the chip's temperature",
                            [] { return LabelOf(kSensor, CDlgShowTemp::kTemperatureText) == "125.0000 °C"; }));
        Settle();
        // On the screen, frame included, as the window manager placed it.
        const auto [dialog, frame] =
            OnMain([] { return std::make_pair(ShownDialog(kSensor)->GetScreenRect(), Frame()->GetScreenRect()); });
        const std::string placed = "dialog " + Describe(dialog) + ", main window " + Describe(frame);
        EXPECT_LE(dialog.width, kSmallScreen.x) << placed;
        EXPECT_LE(dialog.height, kSmallScreen.y) << placed;
        EXPECT_TRUE(OnMain([&] { return wxDisplay(0u).GetGeometry().Contains(dialog); })) << placed;
        // Within kCentred on each axis: a dialog middle at 512,390 against a window middle at
        // 508,384 gives 4 and 6, which passes.
        const wxPoint offset = Middle(dialog) - Middle(frame);
        EXPECT_LE(std::abs(offset.x), kCentred) << placed;
        EXPECT_LE(std::abs(offset.y), kCentred) << placed;

        // Paired by index with kLimitEdits: alarm high 110.5, alarm low 100, critical 125.
        const char* typed[] = {"110.5", "100", "125"};
        for (std::size_t i = 0; i < std::size(typed); ++i) {
          ClickControl(kSensor, kLimitEdits[i]);
          // Typing only starts once the click has put the keyboard into that box, so no digits go
          // into the previous one.
          ASSERT_TRUE(WaitFor("the keyboard on the limit's box", [i] {
            return wxWindow::FindFocus() && wxWindow::FindFocus() == ControlOf(kSensor, kLimitEdits[i]);
          }));
          Type(typed[i]);
        }
        ClickControl(kSensor, CDlgShowTemp::kWriteRegisters);
        // The labels are read back from the chip with two decimals, so 110.5 shows as "110.50 °C".
        ASSERT_TRUE(WaitFor("the limits written and read back", [] {
          return LabelOf(kSensor, thermalcontrols::kAlarmHighText) == "110.50 °C" &&
                 LabelOf(kSensor, thermalcontrols::kAlarmLowText) == "100.00 °C" &&
                 LabelOf(kSensor, thermalcontrols::kCriticalText) == "125.00 °C";
        }));
        Settle();
        // The expected text of each label, with a name for the trace; the slider labels show whole
        // degrees, 110 for the 110.5 written.
        const struct {
          const char* name;
          int id;
          const char* text;
        } texts[] = {
            {"temperature", CDlgShowTemp::kTemperatureText, "125.0000 °C"},
            {"under the thermometer", CDlgShowTemp::kThermometerText, "125 °C"},
            {"alarm high", thermalcontrols::kAlarmHighText, "110.50 °C"},
            {"alarm low", thermalcontrols::kAlarmLowText, "100.00 °C"},
            {"critical", thermalcontrols::kCriticalText, "125.00 °C"},
            {"under the alarm high slider", thermalcontrols::kAlarmHighSliderText, "110 °C"},
            {"under the alarm low slider", thermalcontrols::kAlarmLowSliderText, "100 °C"},
            {"under the critical slider", thermalcontrols::kCriticalSliderText, "125 °C"},
        };
        for (const auto& text : texts) {
          SCOPED_TRACE(text.name);
          // The width the label needs in the control's own font, against the width the control
          // has. A missing control gives an empty label and 0 for both widths, so only the label
          // check fails.
          const auto [label, needed, room] = OnMain([&text] {
            wxWindow* control = ControlOf(kSensor, text.id);
            const wxString shown = control ? control->GetLabel() : wxString();
            return std::make_tuple(shown.utf8_string(), control ? control->GetTextExtent(shown).x : 0,
                                   control ? control->GetClientSize().x : 0);
          });
          EXPECT_EQ(label, text.text);
          EXPECT_LE(needed, room) << "the text is cut";
        }
        ClickControl(kSensor, kExit);
        // Leaving the dialog powers the chip down, and the program logs that line.
        EXPECT_TRUE(WaitFor("the dialog closed and the chip powered down",
                            [] { return !ShownDialog(kSensor) && Logged("Power down the DUT"); }));
      },
      ",temp=125");
}

}  // namespace
