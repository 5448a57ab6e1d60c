// The ribbon's operation fields, check boxes, slider, enable rules and the
// caption bar's hints, in the real program against the simulated box.
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "app/commands/CommandHints.h"
#include "app/commands/CommandIds.h"
#include "app/host/DeviceFunction.h"
#include "device/DeviceDocument.h"
#include "device/DeviceSetup.h"
#include "ui/CaptionBar.h"
#include "ui/RibbonBuilder.h"
#include "ui/WxText.h"
#include "ui/grid/GridView.h"

namespace {

// These tests run the real program through SessionTest. The helpers reach ribbon controls by
// command id and send events along the same routes the toolkit and the ribbon use.
class RibbonCommandsTest : public SessionTest {
 protected:
  /// Starts with the sample 24C02 (256 bytes, 1.8 V to 5.0 V, 3.3 V typical) open.
  void StartWithDevice() {
    ASSERT_EQ(Start({Utf8(SampleDevice(u"24C02.dev"))}), CStartup::Result::Started);
    ASSERT_NE(Host().CurrentDevice(), nullptr);
    Pump(100);
  }

  CMainFrame* Frame() const { return session->Frame(); }
  template <typename Control>
  Control* Find(int id) const {
    // Returns null when no ribbon control has that id or the control is not of the requested type,
    // so callers check before use.
    return dynamic_cast<Control*>(CRibbonBuilder::FindControl(Frame()->Ribbon(), id));
  }
  wxString FieldText(int id) const {
    auto* edit = Find<wxTextCtrl>(id);
    // A missing field yields "(none)", so the comparison fails with a readable value instead of
    // dereferencing null.
    return edit ? edit->GetValue() : wxString("(none)");
  }
  std::u16string Property(std::u16string_view key) const {
    const CObjProperty* p = Host().CurrentDevice()->Properties().Find(key);
    // A missing property likewise yields "(none)" rather than a null dereference.
    return p ? p->value.Text() : u"(none)";
  }
  const CPropertyItem* PaneItem(std::u16string_view name) const {
    return Host().PropertiesPane().FindItem(setup::kWorkingGroup, name);
  }
  // Counts output lines equal to the whole text, not lines that merely contain it.
  std::size_t Count(const std::u16string& line) const {
    const std::vector<std::u16string> lines = OutputLines();
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
  }
  // A command on the route the ribbon's buttons take.
  void Click(int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(Frame());
    Frame()->ProcessWindowEvent(command);
  }
  // An event from a ribbon control, as the toolkit sends it.
  static void Send(wxWindow* control, wxCommandEvent& event) {
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
  }
  bool EnabledNow(int id) {
    wxUpdateUIEvent query(id);
    Frame()->ProcessWindowEvent(query);
    // A command counts as enabled only if some handler set the enabled state and set it to true.
    // An id that no handler answers reads as disabled.
    return query.GetSetEnabled() && query.GetEnabled();
  }
};

TEST_F(RibbonCommandsTest, TheDevicesValuesFillTheFieldsAfterItLoads) {
  StartWithDevice();
  struct Case {
    int id;
    const char* text;
  };
  const Case cases[] = {
      {cmd::kDeviceStart, "0"}, {cmd::kBlockSize, "100"}, {cmd::kBufferStart, "0"},
      {cmd::kFillStart, "0"},   {cmd::kFillSize, "100"},  {cmd::kFillValue, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(FieldText(c.id), c.text);
  }
  auto* label = Find<wxStaticText>(cmd::kVccLabel);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetLabel(), "Supply VCC = 3.30 V");
  auto* slider = Find<wxSlider>(cmd::kVccSlider);
  ASSERT_NE(slider, nullptr);
  // The slider works in hundredths of a volt, so 180 to 500 is 1.80 V to 5.00 V, and 330 is the
  // typical 3.30 V.
  EXPECT_EQ(slider->GetMin(), 180);
  EXPECT_EQ(slider->GetMax(), 500);
  EXPECT_EQ(slider->GetValue(), 330);
  // The idle pass has stored the fill size the field shows.
  EXPECT_EQ(Property(u"BufferSize"), u"256");
  EXPECT_TRUE(Find<wxTextCtrl>(cmd::kFillSize)->IsEnabled());
}

TEST_F(RibbonCommandsTest, ARefusedValueIsLoggedOnceAndTheFieldShowsTheStoredOne) {
  StartWithDevice();
  const std::u16string refusal =
      u"ERROR: Device start addresss 1 [0x01] should be less than ( memory size 256 - block size 256): Maximum value "
      u"accepted is 0 [0x00]";
  auto* start = Find<wxTextCtrl>(cmd::kDeviceStart);
  ASSERT_NE(start, nullptr);
  // SetValue sends a text event, and the value is checked later rather than at once, hence the
  // wait. A start of 1 with a block of 256 would run past the end of a 256-byte memory, so the
  // largest allowed start is 256 - 256 = 0, and the field is set back to 0.
  start->SetValue("1");
  EXPECT_TRUE(PumpUntil([&] { return start->GetValue() == "0"; }));
  // The extra pumping gives any repeat of the refusal time to appear before the count.
  Pump(100);
  EXPECT_EQ(Count(refusal), 1u);
  EXPECT_EQ(Property(u"DeviceStartAddress"), u"0");

  // An accepted value is stored and shown in the pane in its format.
  auto* block = Find<wxTextCtrl>(cmd::kBlockSize);
  // "80" is hexadecimal for 128, which the pane shows in both decimal and hexadecimal.
  block->SetValue("80");
  EXPECT_TRUE(PumpUntil([&] { return Property(u"DeviceSize") == u"128"; }));
  ASSERT_NE(PaneItem(u"Device size block"), nullptr);
  EXPECT_EQ(PaneItem(u"Device size block")->value, u"128 (0x0080)");
}

TEST_F(RibbonCommandsTest, EnterOrFocusLostStoresTheFieldAtOnce) {
  StartWithDevice();
  auto* value = Find<wxTextCtrl>(cmd::kFillValue);
  ASSERT_NE(value, nullptr);
  // ChangeValue sends no text event, so only the Enter and focus-lost events store these fields,
  // and the values are checked without pumping: "FF" is 255 and "1F" is 31.
  value->ChangeValue("FF");
  wxCommandEvent enter(wxEVT_TEXT_ENTER, value->GetId());
  Send(value, enter);
  EXPECT_EQ(Property(u"BufferValue"), u"255");

  auto* size = Find<wxTextCtrl>(cmd::kFillSize);
  ASSERT_NE(size, nullptr);
  size->ChangeValue("1F");
  wxFocusEvent lost(wxEVT_KILL_FOCUS, size->GetId());
  lost.SetEventObject(size);
  size->GetEventHandler()->ProcessEvent(lost);
  EXPECT_EQ(Property(u"BufferSize"), u"31");
}

TEST_F(RibbonCommandsTest, TheSliderSetsTheVoltageAndItsLabel) {
  StartWithDevice();
  auto* slider = Find<wxSlider>(cmd::kVccSlider);
  ASSERT_NE(slider, nullptr);
  // SetValue moves the slider without an event, so the event is sent by hand with the new
  // position. 250 hundredths is 2.50 V, stored as "2.50V" with no space and shown with one in the
  // label and the pane.
  slider->SetValue(250);
  wxCommandEvent moved(wxEVT_SLIDER, slider->GetId());
  moved.SetInt(slider->GetValue());
  Send(slider, moved);
  EXPECT_EQ(Find<wxStaticText>(cmd::kVccLabel)->GetLabel(), "Supply VCC = 2.50 V");
  EXPECT_EQ(Property(u"DeviceVcc"), u"2.50V");
  ASSERT_NE(PaneItem(u"Device VCC"), nullptr);
  EXPECT_EQ(PaneItem(u"Device VCC")->value, u"2.50 V");
}

TEST_F(RibbonCommandsTest, ACheckBoxClickFlipsItsSetting) {
  StartWithDevice();
  auto* box = Find<wxCheckBox>(cmd::kSequentialRead);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->IsEnabled());
  EXPECT_TRUE(box->GetValue());
  // The box starts ticked. SetValue alone sends no event, so the click event is sent by hand.
  // After pumping, the box still shows the stored off state.
  box->SetValue(false);
  wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
  Send(box, click);
  EXPECT_EQ(Property(u"DeviceSeqRead"), u"0");
  ASSERT_NE(PaneItem(u"Sequential read"), nullptr);
  EXPECT_FALSE(PaneItem(u"Sequential read")->checked);
  Pump(100);
  EXPECT_FALSE(box->GetValue());
  // A device without the write-protect pin: the box stays off.
  auto* protect = Find<wxCheckBox>(cmd::kWriteProtect);
  ASSERT_NE(protect, nullptr);
  // The write-protect box is enabled unless the device sets NoWPFeature to 1.
  EXPECT_EQ(protect->IsEnabled(), Host().CurrentDevice()->Properties().IntOf(u"NoWPFeature") != 1);
}

TEST_F(RibbonCommandsTest, RepeatedChecksumShowsItsHintsInTurn) {
  StartWithDevice();
  const auto table = CCommandHints::Table();
  // Each repeat of the checksum command shows the next of the first four hints, then wraps back to
  // the first.
  for (const std::size_t row : {0u, 1u, 2u, 3u, 0u}) {
    SCOPED_TRACE(row);
    Click(cmd::kDutChecksum);
    EXPECT_EQ(Frame()->CaptionBar()->GetText(), ToWx(table[row].text));
  }
  // A device function shows its own.
  Click(cmd::kDeviceRead);
  EXPECT_EQ(Frame()->CaptionBar()->GetText(), ToWx(table[14].text));
}

TEST_F(RibbonCommandsTest, CommandsAreOfferedOnlyWhenTheyCanRun) {
  // Started with no device, the update pass disables the fill fields, and only commands that need
  // no device are offered.
  ASSERT_EQ(Start({}), CStartup::Result::Started);
  auto* fill = Find<wxTextCtrl>(cmd::kFillStart);
  ASSERT_NE(fill, nullptr);
  EXPECT_TRUE(PumpUntil([&] { return !fill->IsEnabled(); }));
  EXPECT_TRUE(EnabledNow(cmd::kOpenDevice));
  EXPECT_FALSE(EnabledNow(cmd::kOpenHex));
  EXPECT_FALSE(EnabledNow(cmd::kDutChecksum));
  EXPECT_FALSE(EnabledNow(cmd::kSaveHex));
  EXPECT_TRUE(EnabledNow(cmd::kDeviceRead));
  // A popup menu item asks under its own id.
  EXPECT_FALSE(EnabledNow(CRibbonBuilder::MenuIdOf(cmd::kOpenBin)));
  // Its key does not run a command that is not offered.
  const std::size_t asked = prompt.requests.size();
  // A disabled command sent anyway must not reach its handler, which shows as no new prompt
  // request.
  Click(cmd::kOpenHex);
  EXPECT_EQ(prompt.requests.size(), asked);
  // End closes this session so the next Start can load the device.
  End();
  StartWithDevice();
  EXPECT_TRUE(Find<wxTextCtrl>(cmd::kFillStart)->IsEnabled());
  EXPECT_TRUE(EnabledNow(cmd::kOpenHex));
  EXPECT_TRUE(EnabledNow(cmd::kDutChecksum));
  EXPECT_FALSE(EnabledNow(cmd::kCopyToPattern));
}

TEST_F(RibbonCommandsTest, TheDutViewsMenuCommandsTakeTheNormalRoute) {
  StartWithDevice();
  wxWindow* page = Frame()->GetNotebook()->GetPage(0);
  ASSERT_NE(page, nullptr);
  CGridView* view = nullptr;
  // The device's grid view is a child of the first notebook page. If there are several, the last
  // one found is used.
  for (wxWindow* child : page->GetChildren()) {
    if (auto* grid = dynamic_cast<CGridView*>(child)) view = grid;
  }
  ASSERT_NE(view, nullptr);
  const std::size_t before = OutputLines().size();
  wxCommandEvent checksum(wxEVT_MENU, cmd::kDutChecksum);
  // A menu command sent from the grid view reaches the same checksum handler as the ribbon does:
  // output lines are added and the first hint shows.
  Send(view, checksum);
  EXPECT_GT(OutputLines().size(), before);
  EXPECT_EQ(Frame()->CaptionBar()->GetText(), ToWx(CCommandHints::Table()[0].text));
}

TEST_F(RibbonCommandsTest, DeviceFunctionPromptsAreTheirDescriptionTwice) {
  StartWithDevice();
  const CDeviceFunction* read = Host().CurrentDevice()->FunctionForCommand(cmd::kDeviceRead);
  ASSERT_NE(read, nullptr);
  ASSERT_FALSE(read->description.empty());
  // A device function's prompt is its description twice, joined by a line break.
  EXPECT_EQ(Frame()->MessagePrompt(cmd::kDeviceRead), ToWx(read->description) + "\n" + ToWx(read->description));
  // Past the functions of the device, and past the prompted ids: nothing.
  EXPECT_EQ(Frame()->MessagePrompt(cmd::kDeviceRead + 31), "");
  EXPECT_EQ(Frame()->MessagePrompt(32400), "");
  // Asking for prompts shows the user no message.
  EXPECT_TRUE(answers.messages.empty());
}

}  // namespace
