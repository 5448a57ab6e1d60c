// The dialogs of the thermal-sensor plug-ins against the simulated chips:
// the software protection buttons and what a press changes, the sensor
// dialog's first poll, the limits and configuration bits the user writes,
// and what closing leaves in the output pane. The dialogs are modal, so each
// test drives them from a timer that fires inside their own event loop.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/gauge.h>
#include <wx/popupwin.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>

#include "SessionFixture.h"
#include "ThermalDialogControls.h"
#include "app/host/DeviceHandlers.h"
#include "handlers/thermal/WriteProtectionPanel.h"
#include "handlers/thermal/ui/DlgShowTemp.h"

namespace {

using Lines = std::vector<std::u16string>;

using Buttons = CWriteProtectionPanel;
using thermalcontrols::ShownTip;

// The set buttons of the two-bank chip, for blocks 0 to 3 in order; index 2 is block 2.
constexpr int kBlockButtons[] = {Buttons::kSetSwp0, Buttons::kSetSwp1, Buttons::kSetSwp2, Buttons::kSetSwp3};

/// Runs a script on the modal dialog with the title once it is up, from
/// inside the dialog's own event loop, and closes the dialog afterwards
/// when the script left it open.
class WhenModal {
 public:
  // The 20 ms timer starts in the constructor. The object must therefore exist before the call
  // that opens the modal dialog, so its ticks fire inside that dialog's loop.
  WhenModal(const wxString& title, std::function<void(wxDialog&)> script) : title_(title), script_(std::move(script)) {
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Poll(); });
    timer_.Start(20);
  }
  // The timer is stopped so no tick reaches Poll after the object is gone, whether or not the
  // dialog appeared.
  ~WhenModal() { timer_.Stop(); }
  WhenModal(const WhenModal&) = delete;
  WhenModal& operator=(const WhenModal&) = delete;

  bool Ran() const { return ran_; }

 private:
  // Searches the top-level windows for a modal dialog with the title; when several match, the last
  // one found is used. Until one appears, each tick just returns and the timer keeps running.
  void Poll() {
    wxDialog* dialog = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
      auto* d = dynamic_cast<wxDialog*>(window);
      if (d && d->IsModal() && d->GetTitle() == title_) dialog = d;
    }
    if (!dialog) return;
    // The timer stops before the script runs. Nested pumping inside the script, such as PumpUntil,
    // then cannot enter Poll and run the script a second time.
    timer_.Stop();
    ran_ = true;
    script_(*dialog);
    // A dialog the script left open is cancelled, so the blocking modal call returns.
    if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
  }

  wxString title_;
  std::function<void(wxDialog&)> script_;
  wxTimer timer_;
  bool ran_ = false;
};

template <typename T>
T* Control(wxDialog& dialog, int id) {
  // A control that is missing or of another type records a failure that names the id, and null is
  // returned.
  T* control = dynamic_cast<T*>(dialog.FindWindow(id));
  EXPECT_NE(control, nullptr) << "control " << id;
  return control;
}

/// A click as the control reports it.
void Click(wxWindow* control, wxEventType type) {
  // The checkbox's current value is copied into the event's Int, so set the box first and then
  // click. This matches what the control would report.
  wxCommandEvent event(type, control->GetId());
  event.SetEventObject(control);
  if (auto* box = dynamic_cast<wxCheckBox*>(control)) event.SetInt(box->GetValue() ? 1 : 0);
  control->GetEventHandler()->ProcessEvent(event);
}

void Press(wxDialog& dialog, int id) { Click(Control<wxButton>(dialog, id), wxEVT_BUTTON); }

std::string Label(wxDialog& dialog, int id) {
  const wxWindow* control = dialog.FindWindow(id);
  // A missing control yields a marker naming the id, so string comparisons fail with a readable
  // value.
  return control ? control->GetLabel().utf8_string() : "<no control " + std::to_string(id) + ">";
}

class ThermalDialogsTest : public SessionTest {
 protected:
  /// Starts the program with the sample device of the chip in the socket.
  void StartWith(const std::string& chip, const std::string& extra = "") {
    // The sample device file and the simulated chip share the chip's name. extra appends more
    // simulator settings, such as ",fail-pins=0x08".
    ASSERT_EQ(Start({Utf8(SampleDevice(calvex::FromUtf8(chip + ".dev").c_str()))}, "chip=" + chip + extra),
              CStartup::Result::Started);
    ASSERT_NE(Host().CurrentDevice(), nullptr);
  }

  /// Runs the device function with the script on its dialog: the function's
  /// result, and whether the dialog came up at all.
  int Run(const char16_t* function, const wxString& title, std::function<void(wxDialog&)> script,
          bool* shown = nullptr) {
    // A name not found among the loaded handlers returns -1 without opening anything.
    const CDeviceFunction* f = Host().Handlers().FindFunction(function);
    EXPECT_NE(f, nullptr);
    if (!f) return -1;
    // Created before Invoke so its timer already runs when Invoke blocks in the dialog's modal
    // loop. It is destroyed after Invoke returns.
    WhenModal when(title, std::move(script));
    const int result = CDeviceHandlers::Invoke(*f);
    if (shown) *shown = when.Ran();
    return result;
  }

  /// The output pane's lines from `from` on.
  Lines LinesSince(std::size_t from) const {
    const Lines all = OutputLines();
    // from is clamped to the line count, so a start past the end gives an empty list.
    return Lines(all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end());
  }

  bool Logged(const std::u16string& line) const {
    const Lines all = OutputLines();
    return std::find(all.begin(), all.end(), line) != all.end();
  }

  std::vector<bool> Enabled(wxDialog& dialog, const std::vector<int>& ids) {
    std::vector<bool> states;
    for (const int id : ids) states.push_back(Control<wxButton>(dialog, id)->IsEnabled());
    return states;
  }
};

// Each case starts a fresh program, so the chip starts unprotected. It presses buttons, checks the
// log and the button states, and cancels. It then opens the dialog again to show that the states
// are read back from the chip.
TEST_F(ThermalDialogsTest, SingleArrayButtonsFollowTheFlagsAfterEachPress) {
  struct Case {
    const char* name;
    std::vector<int> presses;
    /// Set RSWP, Clear RSWP, Set PSWP after the presses, and when the dialog
    /// opens again.
    std::vector<bool> enabled;
    Lines pressLines;
  };
  const Case cases[] = {
      {"fresh chip", {}, {true, false, true}, {}},
      {"reversible protection set",
       {Buttons::kSetRswp},
       {false, true, true},
       {u"Setting the RSWP ... Done", u"Reading PSWP flag ... The flag is not set",
        u"Reading RSWP flag ... The flag is set"}},
      {"reversible protection set and cleared",
       {Buttons::kSetRswp, Buttons::kClearRswp},
       {true, false, true},
       {u"Setting the RSWP ... Done", u"Reading PSWP flag ... The flag is not set",
        u"Reading RSWP flag ... The flag is set", u"Clearing the RSWP ... Done",
        u"Reading PSWP flag ... The flag is not set", u"Reading RSWP flag ... The flag is not set"}},
      // The reversible flag is not read once the permanent one is set.
      {"permanent protection set",
       {Buttons::kSetPswp},
       {false, false, false},
       {u"Setting the PSWP ... Done", u"Reading PSWP flag ... The flag is set"}},
  };
  // The order used by every enabled vector below: Set RSWP, Clear RSWP, Set PSWP.
  const std::vector<int> buttons = {Buttons::kSetRswp, Buttons::kClearRswp, Buttons::kSetPswp};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartWith("KT9120");
    // Counted before Run, so the dialog's two opening flag reads can be told apart from earlier
    // output.
    const std::size_t before = OutputLines().size();
    bool shown = false;
    const int result = Run(
        u"Software Protection", "Software protection",
        [&](wxDialog& dialog) {
          // On a fresh chip, Set RSWP and Set PSWP are enabled and Clear RSWP is disabled.
          EXPECT_EQ(Enabled(dialog, buttons), (std::vector<bool>{true, false, true}));
          EXPECT_EQ(LinesSince(before), (Lines{u"Reading PSWP flag ... The flag is not set",
                                               u"Reading RSWP flag ... The flag is not set"}));
          const std::size_t opened = OutputLines().size();
          for (const int id : c.presses) Press(dialog, id);
          EXPECT_EQ(LinesSince(opened), c.pressLines);
          EXPECT_EQ(Enabled(dialog, buttons), c.enabled);
          // Cancel must end the modal loop itself. The check below shows that WhenModal's fallback
          // was not needed.
          Press(dialog, wxID_CANCEL);
          EXPECT_FALSE(dialog.IsModal());
        },
        &shown);
    EXPECT_TRUE(shown);
    EXPECT_EQ(result, 1);
    // Opened again, the dialog starts from what the chip holds now.
    Run(
        u"Software Protection", "Software protection",
        [&](wxDialog& dialog) { EXPECT_EQ(Enabled(dialog, buttons), c.enabled); }, &shown);
    EXPECT_TRUE(shown);
    // Ending each case lets the next StartWith begin a new session against a new simulated chip.
    End();
  }
}

// On the two-bank chip all five buttons start enabled. Setting block 2 disables only its button.
// Clear ALL SWP rereads all four blocks and enables every button again.
TEST_F(ThermalDialogsTest, BlockButtonsOfTheTwoBankChip) {
  StartWith("KT9140");
  std::vector<int> buttons(std::begin(kBlockButtons), std::end(kBlockButtons));
  buttons.push_back(Buttons::kClearAllSwp);
  bool shown = false;
  EXPECT_EQ(Run(
                u"Software Protection", "Software protection",
                [&](wxDialog& dialog) {
                  // The dialog must be parented to the main frame.
                  EXPECT_EQ(dialog.GetParent(), session->Frame());
                  EXPECT_EQ(Label(dialog, Buttons::kClearAllSwp), "Clear ALL SWP");
                  EXPECT_EQ(Enabled(dialog, buttons), (std::vector<bool>{true, true, true, true, true}));
                  std::size_t from = OutputLines().size();
                  Press(dialog, kBlockButtons[2]);
                  EXPECT_EQ(LinesSince(from), (Lines{u"Setting the SWP for block 2 ... Done",
                                                     u"Reading SWP flag for block 2 ... The flag is set"}));
                  EXPECT_EQ(Enabled(dialog, buttons), (std::vector<bool>{true, true, false, true, true}));
                  from = OutputLines().size();
                  Press(dialog, Buttons::kClearAllSwp);
                  EXPECT_EQ(LinesSince(from), (Lines{u"Clearing all SWPs ... Done",
                                                     u"Reading SWP flag for block 0 ... The flag is not set",
                                                     u"Reading SWP flag for block 1 ... The flag is not set",
                                                     u"Reading SWP flag for block 2 ... The flag is not set",
                                                     u"Reading SWP flag for block 3 ... The flag is not set"}));
                  EXPECT_EQ(Enabled(dialog, buttons), (std::vector<bool>{true, true, true, true, true}));
                },
                &shown),
            1);
  EXPECT_TRUE(shown);
}

// Empty while no tip is shown, so a PumpUntil on the text keeps waiting.
std::string TipText(wxDialog& dialog) {
  const wxWindow* tip = ShownTip(&dialog);
  return tip ? tip->GetLabel().utf8_string() : std::string();
}

// Entering a button must show a tip with the title and the description on separate lines. The tip
// must not overlap the button and must stay inside the display. It sits below the button unless
// the dialog was moved to the bottom, where it goes above. Leaving the button hides it.
TEST_F(ThermalDialogsTest, ButtonTipShowsItsTitleAndDescriptionBesideTheButton) {
  struct Case {
    const char* chip;
    int button;
    const char* title;
    const char* description;
    /// The dialog stands at the bottom of the display, with no room for the
    /// tip under the button: it goes above.
    bool atBottom;
  };
  const Case cases[] = {
      {"KT9120", Buttons::kClearRswp, "Clear RWSP",
       "Use this button to clear the Reversible Software Write Protection feature", false},
      {"KT9140", Buttons::kClearAllSwp, "Clear SWP for all blocks", "Use this button to clear the SWP for all blocks",
       false},
      {"KT9120", Buttons::kSetPswp, "Set PSWP",
       "Use this button to set the Permanent Software Write Protection feature\nATTENTION! You can not clear this "
       "flag",
       true},
  };
  // The client area of display 0, which every tip must lie within.
  const wxRect display = wxDisplay(0u).GetClientArea();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.chip) + " " + c.title);
    // The display's own pointer stays off the dialog: resting on a button,
    // it would bring up that button's tip.
    wxUIActionSimulator().MouseMove(display.GetTopRight());
    StartWith(c.chip);
    bool shown = false;
    Run(
        u"Software Protection", "Software protection",
        [&](wxDialog& dialog) {
          wxButton* button = Control<wxButton>(dialog, c.button);
          if (c.atBottom) {
            // How far to move the dialog so its bottom edge meets the display's bottom. For
            // example, display bottom 1079, dialog height 300 and y 400 give 1079 + 1 - 300 - 400
            // = 380.
            const int down = display.GetBottom() + 1 - dialog.GetSize().y - dialog.GetPosition().y;
            const int top = button->GetScreenRect().y;
            dialog.Move(dialog.GetPosition() + wxPoint(0, down));
            // Waits until the button really stands down by that amount. Otherwise the tip would be
            // placed from the old position.
            ASSERT_TRUE(PumpUntil([&] { return button->GetScreenRect().y == top + down; }));
          }
          EXPECT_EQ(ShownTip(&dialog), nullptr);
          // The mouse comes to rest on the button.
          wxMouseEvent enter(wxEVT_ENTER_WINDOW);
          // The enter event goes straight to the button's handler instead of moving the real
          // pointer.
          enter.SetEventObject(button);
          button->GetEventHandler()->ProcessEvent(enter);
          const std::string expected = std::string(c.title) + "\n" + c.description;
          ASSERT_TRUE(PumpUntil([&] { return TipText(dialog) == expected; })) << TipText(dialog);
          const wxRect tip = ShownTip(&dialog)->GetScreenRect();
          const wxRect at = button->GetScreenRect();
          EXPECT_FALSE(tip.Intersects(at));
          // The tip must be above the button exactly when atBottom is set.
          EXPECT_EQ(tip.GetBottom() < at.GetTop(), c.atBottom) << "the tip goes above only when there is no room below";
          EXPECT_TRUE(display.Contains(tip));
          // It goes when the mouse leaves.
          wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
          leave.SetEventObject(button);
          button->GetEventHandler()->ProcessEvent(leave);
          EXPECT_EQ(ShownTip(&dialog), nullptr);
        },
        &shown);
    EXPECT_TRUE(shown);
    End();
  }
}

// For each chip: opening logs the power-up line, and the first poll shows 25 degrees. The typed
// limits are written on Write Registers. Closing ends with the power-down line and no write to
// register 4. No lines follow after the close.
TEST_F(ThermalDialogsTest, SensorDialogPollsAndWritesWhatTheUserTyped) {
  struct Case {
    const char* chip;
    int alarmLowEdit;
    int criticalEdit;
  };
  const Case cases[] = {
      {"KT9120", thermalcontrols::kSingleArray.alarmLowEdit, thermalcontrols::kSingleArray.criticalEdit},
      {"KT9140", thermalcontrols::kTwoBank.alarmLowEdit, thermalcontrols::kTwoBank.criticalEdit}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chip);
    StartWith(c.chip);
    const std::size_t before = OutputLines().size();
    bool shown = false;
    const int result = Run(
        u"Thermal Sensor", c.chip,
        [&](wxDialog& dialog) {
          EXPECT_EQ(LinesSince(before), (Lines{u"Power up the DUT with 3.3V"}));
          EXPECT_TRUE(PumpUntil([&] { return Label(dialog, CDlgShowTemp::kTemperatureText) == "25.0000 °C"; }));
          EXPECT_EQ(Label(dialog, CDlgShowTemp::kThermometerText), "25 °C");
          EXPECT_EQ(Control<wxGauge>(dialog, CDlgShowTemp::kThermometer)->GetValue(), 80);

          // ChangeValue sends no text event, so nothing reaches the chip until Write Registers is
          // pressed.
          Control<wxTextCtrl>(dialog, CDlgShowTemp::kAlarmHighEdit)->ChangeValue("85.5");
          Control<wxTextCtrl>(dialog, c.alarmLowEdit)->ChangeValue("-10");
          Press(dialog, CDlgShowTemp::kWriteRegisters);
          EXPECT_TRUE(PumpUntil([&] { return Logged(u"Write register[3] with 0x1F60"); }));
          EXPECT_TRUE(Logged(u"Write register[2] with 0x0558"));
          EXPECT_TRUE(PumpUntil([&] { return Label(dialog, thermalcontrols::kAlarmHighText) == "85.50 °C"; }));
          Press(dialog, wxID_CANCEL);
        },
        &shown);
    EXPECT_TRUE(shown);
    EXPECT_EQ(result, 1);
    const Lines after = LinesSince(before);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back(), u"Power down the DUT");
    // rfind with position 0 tests for a prefix. No line may begin with "Write register[4]",
    // because the critical limit was not typed.
    for (const std::u16string& line : after) EXPECT_NE(line.rfind(u"Write register[4]", 0), 0u);
    // Nothing polls the chip once the dialog is gone.
    const std::size_t closed = OutputLines().size();
    // Any poll still running would add lines during these 300 ms.
    Pump(300);
    EXPECT_EQ(OutputLines().size(), closed);
    End();
  }
}

// A slider click writes register 4 and updates its text. The asserted-event box and the bit 15 box
// go back to the chip's values. The event-enable box writes register 1 and changes the EVENT
// label.
TEST_F(ThermalDialogsTest, SliderAndConfigurationBitsReachTheChip) {
  StartWith("KT9120");
  bool shown = false;
  Run(
      u"Thermal Sensor", "KT9120",
      [&](wxDialog& dialog) {
        EXPECT_TRUE(PumpUntil([&] { return Label(dialog, CDlgShowTemp::kTemperatureText) == "25.0000 °C"; }));
        EXPECT_EQ(Label(dialog, thermalcontrols::kSingleArray.eventText), "EVENT disabled");

        auto* slider = Control<wxSlider>(dialog, thermalcontrols::kCriticalSlider);
        // SetValue sends no event. The Click after it sends wxEVT_SLIDER so the dialog's handler
        // runs.
        slider->SetValue(40);
        Click(slider, wxEVT_SLIDER);
        EXPECT_EQ(Label(dialog, thermalcontrols::kCriticalSliderText), "85 °C");
        EXPECT_TRUE(PumpUntil([&] { return Logged(u"Write register[4] with 0x0550"); }));

        // The chip's own report of the EVENT pin cannot be changed here.
        auto* asserted = Control<wxCheckBox>(dialog, thermalcontrols::kEventAssertedBox);
        // Toggled and clicked, the box still ends unchecked: the click does not keep the user's
        // change.
        asserted->SetValue(!asserted->GetValue());
        Click(asserted, wxEVT_CHECKBOX);
        EXPECT_FALSE(asserted->GetValue());
        auto* readOnly = Control<wxCheckBox>(dialog, thermalcontrols::kTemperatureBit15Box);
        const bool was = readOnly->GetValue();
        readOnly->SetValue(!was);
        Click(readOnly, wxEVT_CHECKBOX);
        // Checked against its earlier value, so the test holds whichever state the box started in.
        EXPECT_EQ(readOnly->GetValue(), was);

        auto* enable = Control<wxCheckBox>(dialog, thermalcontrols::kEventEnableBox);
        enable->SetValue(true);
        Click(enable, wxEVT_CHECKBOX);
        EXPECT_TRUE(enable->GetValue());
        EXPECT_TRUE(PumpUntil([&] { return Logged(u"Write register[1] with 0x0008"); }));
        // 25 degrees lie above the alarm window (both limits still 0), and
        // the output is active low: the pin reads low.
        EXPECT_TRUE(
            PumpUntil([&] { return Label(dialog, thermalcontrols::kSingleArray.eventText) != "EVENT disabled"; }));
        EXPECT_EQ(Label(dialog, thermalcontrols::kSingleArray.eventText), "EVENT low");
        EXPECT_EQ(Label(dialog, thermalcontrols::kEventEnableBox), "D03 = EVENT output enabled");
      },
      &shown);
  EXPECT_TRUE(shown);
}

// The simulator fails a pin test. Thermal Sensor then returns 0 without showing its dialog, after
// one message box, and the output ends with the retry line.
TEST_F(ThermalDialogsTest, FailedPinTestKeepsTheSensorDialogClosed) {
  StartWith("KT9120", ",fail-pins=0x08");
  // Messages from start-up are cleared, so only those from this Run are compared.
  answers.messages.clear();
  // Starting at true means the false result shows that Run really set it.
  bool shown = true;
  EXPECT_EQ(Run(
                u"Thermal Sensor", "KT9120", [](wxDialog&) {}, &shown),
            0);
  EXPECT_FALSE(shown);
  EXPECT_EQ(answers.MessageTexts(), (Lines{u"Opens/Shorts FAILED - Please check the Output panel!"}));
  EXPECT_EQ(OutputLines().back(), u"Please retry the command after a successful Opens Shorts operation");
}

}  // namespace
