// The ribbon as built in the main window, against its tables, and the Device
// Functions category through device loads and closes.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "MainFrameFixture.h"
#include "device/DeviceDocument.h"
#include "tests/core/BoundHandlers.h"
#include "ui/CaptionBar.h"
#include "ui/RibbonBuilder.h"
#include "ui/RibbonImages.h"
#include "ui/WxText.h"

namespace {

using Layout = CRibbonLayout;

// Checks one built category against its table: panels in order, each panel's
// buttons in order with their ids, and every field with its text and size.
// Once the device's values are in, the voltage label and slider show those.
/// The commands of the bar's buttons, in its order; the framework's bar
/// holds a button for each (one of two buttons on the same command has an id
/// of its own there).
std::vector<int> ButtonCommands(CRibbonButtonBar* bar) {
  // Records each button's item command, not its framework id, so a button whose framework id
  // differs from its command still compares equal to the table's element id.
  std::vector<int> commands;
  for (const CRibbonButtonBar::Button& button : bar->Buttons()) commands.push_back(button.item.command);
  // If the framework bar and Buttons() disagree on the count, the test fails here instead of
  // comparing a shifted list.
  EXPECT_EQ(bar->GetButtonCount(), commands.size());
  return commands;
}

void ExpectBuiltAsLaidOut(wxRibbonPage* page, const Layout::Category& category, bool deviceValues = false) {
  // An ASSERT in this void helper returns only from the helper. The calling test goes on, with the
  // failure recorded.
  auto* tagged = dynamic_cast<CRibbonCategory*>(page);
  ASSERT_NE(tagged, nullptr);
  EXPECT_EQ(tagged->Tag(), category.tag);
  EXPECT_EQ(page->GetLabel(), ToWx(category.name));
  const std::vector<wxRibbonPanel*> panels = CRibbonBuilder::Panels(page);
  // The counts must match before category.panels is indexed by built position. A mismatch stops
  // the helper instead of reading past the table.
  ASSERT_EQ(panels.size(), category.panels.size());
  for (std::size_t p = 0; p < panels.size(); ++p) {
    const Layout::Panel& layout = category.panels[p];
    // Every failure inside the loops is then tagged with the panel's name.
    SCOPED_TRACE(calvex::ToUtf8(std::u16string(layout.name)));
    EXPECT_EQ(panels[p]->GetLabel(), ToWx(layout.name));
    std::vector<int> builtButtons;
    // A panel can hold several button bars. Their commands are joined in bar order, so the whole
    // panel is compared as one ordered list against the table.
    for (CRibbonButtonBar* bar : CRibbonBuilder::ButtonBars(panels[p])) {
      const std::vector<int> held = ButtonCommands(bar);
      builtButtons.insert(builtButtons.end(), held.begin(), held.end());
    }
    std::vector<int> laidOutButtons;
    for (const Layout::Element& element : layout.elements) {
      SCOPED_TRACE(element.id);
      // Label() drops the '&' mnemonic and everything from the newline on, so "Start Address:\nss"
      // is compared as "Start Address:".
      const wxString text = CRibbonBuilder::Label(element.text);
      switch (element.kind) {
        case Layout::Kind::Button:
        // Buttons are not looked up one at a time. Their ids are gathered in table order and
        // compared with the built bars after the loop. Separators add to neither list.
        case Layout::Kind::HybridButton: laidOutButtons.push_back(element.id); break;
        case Layout::Kind::Separator: break;
        case Layout::Kind::CheckBox: {
          auto* box = dynamic_cast<wxCheckBox*>(CRibbonBuilder::FindControl(panels[p], element.id));
          ASSERT_NE(box, nullptr);
          EXPECT_EQ(box->GetLabel(), text);
          break;
        }
        case Layout::Kind::Label: {
          auto* label = dynamic_cast<wxStaticText*>(CRibbonBuilder::FindControl(panels[p], element.id));
          ASSERT_NE(label, nullptr);
          // A loaded device rewrites this label (for example to "Supply VCC = 3.30 V"), so the
          // table's text is expected only before that.
          if (!deviceValues) {
            EXPECT_EQ(label->GetLabel(), text);
          }
          break;
        }
        case Layout::Kind::Slider: {
          auto* slider = dynamic_cast<wxSlider*>(CRibbonBuilder::FindControl(panels[p], element.id));
          ASSERT_NE(slider, nullptr);
          // With device values the range follows the device: MinVCC 1.8 and MaxVCC 5.5 give
          // 180..550 in a later test. Only the slider's presence is checked then.
          if (deviceValues) break;
          EXPECT_EQ(slider->GetMin(), 0);
          EXPECT_EQ(slider->GetMax(), 100);
          EXPECT_EQ(slider->GetValue(), 0);
          break;
        }
        case Layout::Kind::Edit: {
          auto* edit = dynamic_cast<wxTextCtrl*>(CRibbonBuilder::FindControl(panels[p], element.id));
          ASSERT_NE(edit, nullptr);
          EXPECT_EQ(edit->GetValue(), ToWx(element.initialText));
          // The table's width is a lower bound, so the field may grow but never be narrower.
          EXPECT_GE(edit->GetMinSize().x, element.width);
          // Its label is the text before the key tip, just left of it on its line.
          wxSizer* line = edit->GetContainingSizer();
          ASSERT_NE(line, nullptr);
          // The edit's sizer line must hold exactly two items, the label and then the edit. Any
          // other count stops the left-of check below.
          ASSERT_EQ(line->GetItemCount(), 2u);
          auto* label = dynamic_cast<wxStaticText*>(line->GetItem(std::size_t{0})->GetWindow());
          // The conditions are joined with && so a null label is never dereferenced. A single
          // EXPECT then reports the whole pairing.
          const bool labelled = label && label->GetLabel() == text && line->GetItem(1)->GetWindow() == edit;
          EXPECT_TRUE(labelled);
          break;
        }
      }
    }
    // Empty panels receive the device-function buttons.
    if (!layout.elements.empty()) {
      // Only panels with table elements are compared. The device-function buttons in empty panels
      // are checked by each test through ButtonIds.
      EXPECT_EQ(builtButtons, laidOutButtons);
    }
  }
}

// Pages that are not a CRibbonCategory never count. The count is used to prove that a reload
// leaves exactly one device category.
std::size_t CountTagged(wxRibbonBar* bar, int tag) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < bar->GetPageCount(); ++i) {
    auto* category = dynamic_cast<CRibbonCategory*>(bar->GetPage(static_cast<int>(i)));
    if (category && category->Tag() == tag) ++count;
  }
  return count;
}

// Returns -1 when the active page is not a CRibbonCategory. Any comparison with a real tag then
// fails.
int ActiveTag(wxRibbonBar* bar) {
  auto* category = dynamic_cast<CRibbonCategory*>(bar->GetPage(bar->GetActivePage()));
  return category ? category->Tag() : -1;
}

// This gathers buttons the same way as ExpectBuiltAsLaidOut: commands from every bar of the panel,
// in bar order.
std::vector<int> ButtonIds(wxRibbonPanel* panel) {
  std::vector<int> ids;
  for (CRibbonButtonBar* bar : CRibbonBuilder::ButtonBars(panel)) {
    const std::vector<int> held = ButtonCommands(bar);
    ids.insert(ids.end(), held.begin(), held.end());
  }
  return ids;
}

using RibbonTest = MainFrameFixture;

// After start every page is built from StartCategories in order and Home is active. There is no
// device-tagged page, and all three frame flags are clear.
TEST_F(RibbonTest, StartCategoriesAreBuiltFromTheirTablesWithHomeActive) {
  wxRibbonBar* ribbon = frame->Ribbon();
  const auto categories = Layout::StartCategories();
  ASSERT_EQ(ribbon->GetPageCount(), categories.size());
  for (std::size_t i = 0; i < categories.size(); ++i) {
    SCOPED_TRACE(calvex::ToUtf8(std::u16string(categories[i].name)));
    ExpectBuiltAsLaidOut(ribbon->GetPage(static_cast<int>(i)), categories[i]);
  }
  EXPECT_EQ(ActiveTag(ribbon), Layout::kHomeTag);
  EXPECT_EQ(CountTagged(ribbon, Layout::kDeviceTag), 0u);
  EXPECT_FALSE(frame->Flags().m_bDeviceLoaded);
  EXPECT_FALSE(frame->Flags().m_bPatternOpen);
  EXPECT_FALSE(frame->Flags().m_bRemoveDeviceCategory);
}

// The ampersand and the text from the newline on are dropped. Text with neither passes through
// unchanged. A command without a tooltip entry gives an empty string.
TEST_F(RibbonTest, ShownTextsDropKeyTipAndMnemonic) {
  struct Case {
    std::u16string_view text;
    const char* shown;
  };
  const Case cases[] = {
      {u"&Save bin as..", "Save bin as.."},
      {u"Start Address:\nss", "Start Address:"},
      {u"E&xit", "Exit"},
      {u"Windows", "Windows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(CRibbonBuilder::Label(c.text), c.shown);
  }
  EXPECT_EQ(CRibbonBuilder::Tooltip(61315), "Checksum of the buffer\nCalculate the checksum of the entire DUT arrea");
  EXPECT_EQ(CRibbonBuilder::Tooltip(131), "");
}

// For each command, MenuIdOf must return an id below 0x7fff, and CommandOfMenuId must return the
// original command. Calling CommandOfMenuId on a value it already produced must return that value
// unchanged.
TEST_F(RibbonTest, CommandIdsAboveTheWindowRangeRoundTripThroughMenus) {
  for (const int command : {131, 149, 5050, 32000, 32400, 57600, 57601, 57681, 61302, 61338, 61500}) {
    SCOPED_TRACE(command);
    const int menuId = CRibbonBuilder::MenuIdOf(command);
    EXPECT_LT(menuId, 0x7fff);
    EXPECT_EQ(CRibbonBuilder::CommandOfMenuId(menuId), command);
    // Turning an id back twice changes nothing.
    EXPECT_EQ(CRibbonBuilder::CommandOfMenuId(CRibbonBuilder::CommandOfMenuId(menuId)), command);
  }
}

// Three routes must reach the frame's wxEVT_MENU handlers under the plain command: a ribbon button
// click, a popup item that carries the translated menu id, and a device-function button click.
TEST_F(RibbonTest, RibbonButtonsAndMenuItemsReachTheApplicationAsCommands) {
  std::vector<int> seen;
  const auto record = [&](wxCommandEvent& event) { seen.push_back(event.GetId()); };
  frame->Bind(wxEVT_MENU, record, 57601);
  frame->Bind(wxEVT_MENU, record, 61303);
  frame->Bind(wxEVT_MENU, record, 32001);

  wxRibbonPanel* devicePanel = CRibbonBuilder::Panels(frame->Ribbon()->GetPage(0))[0];
  wxRibbonButtonBar* bar = CRibbonBuilder::ButtonBars(devicePanel)[0];
  // The click goes to the bar's own handler, not the frame, so the test covers forwarding from a
  // ribbon click to a menu command.
  wxRibbonButtonBarEvent click(wxEVT_RIBBONBUTTONBAR_CLICKED, 57601, bar, bar->GetItem(0));
  click.SetEventObject(bar);
  bar->GetEventHandler()->ProcessEvent(click);
  // A popup menu item with its own id.
  wxCommandEvent item(wxEVT_MENU, CRibbonBuilder::MenuIdOf(61303));
  // The record handler is bound to 61303 itself. Seeing 61303 in the list shows that the
  // translated id was mapped back.
  frame->ProcessWindowEvent(item);
  // This uses the same bar and item as the first click with only the event id changed. The
  // recorded command therefore comes from the event, not from the button.
  wxRibbonButtonBarEvent function(wxEVT_RIBBONBUTTONBAR_CLICKED, 32001, bar, bar->GetItem(0));
  bar->GetEventHandler()->ProcessEvent(function);
  EXPECT_EQ(seen, (std::vector<int>{57601, 61303, 32001}));

  // Their menu items ask the same owner whether they are enabled.
  frame->Bind(
      wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(false); }, 61303);
  // The query carries the menu id, while the frame's handler is bound to the plain command. The
  // handler's Enable(false) must still reach the query.
  wxUpdateUIEvent query(CRibbonBuilder::MenuIdOf(61303));
  frame->ProcessWindowEvent(query);
  EXPECT_TRUE(query.GetSetEnabled());
  EXPECT_FALSE(query.GetEnabled());
}

// Every index must give a valid bitmap of the fixed sizes, 16 small and 32 large. This includes
// negative indexes and indexes far past the built-in images.
TEST_F(RibbonTest, AnyImageIndexGivesAPictureOfItsSize) {
  // Plug-ins choose the index of their functions' images.
  for (const int index : {-1, 0, 14, 17, 18, 19, 20, 1000}) {
    SCOPED_TRACE(index);
    const wxBitmap small = CRibbonImages::Small(index);
    const wxBitmap large = CRibbonImages::Large(index);
    ASSERT_TRUE(small.IsOk());
    ASSERT_TRUE(large.IsOk());
    EXPECT_EQ(small.GetSize(), wxSize(16, 16));
    EXPECT_EQ(large.GetSize(), wxSize(32, 32));
  }
}

class DeviceCategoryTest : public MainFrameFixture, protected BoundHandlers {
 protected:
  // The device document is registered with Host for each test and removed in TearDown, so no
  // document is left over for the next test.
  void SetUp() override {
    MainFrameFixture::SetUp();
    Host().AddDocument(&device_);
  }
  void TearDown() override {
    Host().RemoveDocument(&device_);
    MainFrameFixture::TearDown();
  }
  // What opening a device does to the main window.
  void Load() {
    // The old category is removed first so that a reload replaces it. Device mode is then switched
    // on and the functions bound so far are built.
    frame->RemoveDeviceCategory();
    frame->SetDeviceMode(true, true);
    frame->BuildDeviceFunctions(bound_);
  }
  // Returns null when no page carries the device tag.
  CRibbonCategory* DeviceCategory() { return CRibbonBuilder::FindCategory(frame->Ribbon(), Layout::kDeviceTag); }

  CDeviceDocument device_;
};

// Six functions are added and five buttons appear: four in the main operations panel and one in
// the contact panel. The underscore-named function gets no button.
TEST_F(DeviceCategoryTest, OneButtonPerVisibleFunctionInItsPanel) {
  CDeviceHandler& handler = Handler(u"twinline");
  Add(handler, u"Read", 9);
  Add(handler, u"Write", 10);
  Add(handler, u"Verify", 11);
  Add(handler, u"Opens Shorts", 19);
  Add(handler, u"_twinline_AfterDeviceLoad", 0);
  Add(Handler(u"KT9140"), u"Thermal Sensor", 18);
  Load();

  CRibbonCategory* category = DeviceCategory();
  ASSERT_NE(category, nullptr);
  ExpectBuiltAsLaidOut(category, Layout::DeviceCategory(false), true);
  const std::vector<wxRibbonPanel*> panels = CRibbonBuilder::Panels(category);
  EXPECT_EQ(ButtonIds(panels[Layout::kMainOperationsPanel]), (std::vector<int>{32000, 32001, 32002, 32032}));
  EXPECT_EQ(ButtonIds(panels[Layout::kContactPanel]), (std::vector<int>{32003}));
  // There is no BankSize property, so the bank field is not built.
  EXPECT_EQ(CRibbonBuilder::FindControl(category, 61338), nullptr);
  EXPECT_EQ(ActiveTag(frame->Ribbon()), Layout::kDeviceTag);
  EXPECT_TRUE(frame->Flags().m_bDeviceLoaded);
}

// Loaded with only a contact-panel function, the fields keep the table's defaults. After Read is
// added and the device reloaded, they take the device's values: MinVCC 1.8 gives a minimum of 180,
// MaxVCC 5.5 a maximum of 550, and DeviceVcc "3.30V" a value of 330 with the label "Supply VCC =
// 3.30 V".
TEST_F(DeviceCategoryTest, FieldsTakeTheDevicesValuesOnlyWithAMainOperation) {
  device_.SetProperty(u"MemorySize", u"512");
  device_.SetProperty(u"MinVCC", u"1.8");
  device_.SetProperty(u"MaxVCC", u"5.5");
  device_.SetProperty(u"DeviceVcc", u"3.30V");
  Add(Handler(u"twinline"), u"Opens Shorts", 19);
  Load();
  ASSERT_NE(DeviceCategory(), nullptr);
  // deviceValues stays false, so the table's label text and the 0..100 slider are required even
  // though the device has VCC properties.
  ExpectBuiltAsLaidOut(DeviceCategory(), Layout::DeviceCategory(false));

  Add(Handler(u"twinline"), u"Read", 9);
  Load();
  auto* label = dynamic_cast<wxStaticText*>(CRibbonBuilder::FindControl(DeviceCategory(), 61334));
  auto* slider = dynamic_cast<wxSlider*>(CRibbonBuilder::FindControl(DeviceCategory(), 61333));
  auto* block = dynamic_cast<wxTextCtrl*>(CRibbonBuilder::FindControl(DeviceCategory(), 61331));
  ASSERT_NE(label, nullptr);
  ASSERT_NE(slider, nullptr);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(label->GetLabel(), "Supply VCC = 3.30 V");
  EXPECT_EQ(slider->GetMin(), 180);
  EXPECT_EQ(slider->GetMax(), 550);
  EXPECT_EQ(slider->GetValue(), 330);
  EXPECT_EQ(block->GetValue(), "200");
}

// A BankSize property selects the DeviceCategory(true) layout. Its bank field must exist and start
// at "0".
TEST_F(DeviceCategoryTest, ADeviceWithBanksGetsTheBankField) {
  device_.SetProperty(u"BankSize", u"256");
  Add(Handler(u"KT9140"), u"Read", 9);
  Load();
  ASSERT_NE(DeviceCategory(), nullptr);
  ExpectBuiltAsLaidOut(DeviceCategory(), Layout::DeviceCategory(true), true);
  auto* bank = dynamic_cast<wxTextCtrl*>(CRibbonBuilder::FindControl(DeviceCategory(), 61338));
  ASSERT_NE(bank, nullptr);
  EXPECT_EQ(bank->GetValue(), "0");
}

// The document is removed before building, so no category is made even though a function is bound.
TEST_F(DeviceCategoryTest, NoDeviceNoCategory) {
  Host().RemoveDocument(&device_);
  Add(Handler(u"twinline"), u"Read", 9);
  frame->BuildDeviceFunctions(bound_);
  EXPECT_EQ(DeviceCategory(), nullptr);
}

// A second load must leave exactly one device page, made active again, and four pages in all: the
// three start pages and the device page.
TEST_F(DeviceCategoryTest, ASecondLoadLeavesOneCategoryTheNewOneActive) {
  Add(Handler(u"twinline"), u"Read", 9);
  Load();
  CRibbonCategory* first = DeviceCategory();
  // Moving to another page first means the active-tag check shows that the new load brings the
  // device page forward again.
  frame->Ribbon()->SetActivePage(static_cast<size_t>(0));
  Add(Handler(u"triline"), u"Write", 10);
  Load();
  EXPECT_EQ(CountTagged(frame->Ribbon(), Layout::kDeviceTag), 1u);
  EXPECT_EQ(ActiveTag(frame->Ribbon()), Layout::kDeviceTag);
  EXPECT_EQ(ButtonIds(CRibbonBuilder::Panels(DeviceCategory())[0]), (std::vector<int>{32000, 32032}));
  EXPECT_EQ(frame->Ribbon()->GetPageCount(), 4u);
  (void)first;
  // Building again without the removal first still keeps a single category.
  frame->BuildDeviceFunctions(bound_);
  // Calling BuildDeviceFunctions alone must not add a second device page beside the existing one.
  EXPECT_EQ(CountTagged(frame->Ribbon(), Layout::kDeviceTag), 1u);
}

TEST_F(DeviceCategoryTest, ClosingTheDeviceRemovesTheCategoryAtTheNextPaintNotBefore) {
  Add(Handler(u"twinline"), u"Read", 9);
  Load();
  // The loaded ribbon is painted before the close, so the removal can only come from a later
  // paint.
  Pump(100);
  ASSERT_EQ(ActiveTag(frame->Ribbon()), Layout::kDeviceTag);

  // Closing only sets m_bRemoveDeviceCategory. The page stays and stays active until events are
  // pumped.
  frame->SetDeviceMode(false, true);
  EXPECT_NE(DeviceCategory(), nullptr);
  EXPECT_EQ(ActiveTag(frame->Ribbon()), Layout::kDeviceTag);
  EXPECT_TRUE(frame->Flags().m_bRemoveDeviceCategory);

  // PumpUntil waits up to its default of 3000 ms. Once the page is gone, Home is active, the flag
  // is clear and three pages remain.
  EXPECT_TRUE(PumpUntil([&] { return DeviceCategory() == nullptr; }));
  EXPECT_EQ(ActiveTag(frame->Ribbon()), Layout::kHomeTag);
  EXPECT_FALSE(frame->Flags().m_bRemoveDeviceCategory);
  EXPECT_EQ(frame->Ribbon()->GetPageCount(), 3u);
}

TEST_F(DeviceCategoryTest, ALoadedDeviceKeepsItsCategoryThroughPaints) {
  Add(Handler(u"twinline"), u"Read", 9);
  Load();
  frame->Ribbon()->Refresh();
  Pump(300);
  EXPECT_NE(DeviceCategory(), nullptr);
  // Even with the removal flag reading true after Load, paints must not take the category away
  // while the device is loaded.
  EXPECT_TRUE(frame->Flags().m_bRemoveDeviceCategory);
}

TEST_F(DeviceCategoryTest, APendingRemovalWithoutCategoryWaitsForOne) {
  // The flag is set while no device category exists. Paints leave it pending and the page count
  // stays at the three start pages.
  frame->SetDeviceMode(false, true);
  frame->Ribbon()->Refresh();
  Pump(200);
  EXPECT_TRUE(frame->Flags().m_bRemoveDeviceCategory);
  EXPECT_EQ(frame->Ribbon()->GetPageCount(), 3u);
}

TEST_F(DeviceCategoryTest, RemovingTheCategoryAtOnceActivatesHome) {
  Add(Handler(u"twinline"), u"Read", 9);
  Load();
  // Unlike a device close, this removes the page immediately, without waiting for a paint, and
  // Home becomes active.
  frame->RemoveDeviceCategory();
  EXPECT_EQ(DeviceCategory(), nullptr);
  EXPECT_EQ(ActiveTag(frame->Ribbon()), Layout::kHomeTag);
}

TEST_F(DeviceCategoryTest, PatternFlagFollowsItsSetter) {
  frame->SetPatternOpen(true);
  EXPECT_TRUE(frame->Flags().m_bPatternOpen);
  frame->SetPatternOpen(false);
  EXPECT_FALSE(frame->Flags().m_bPatternOpen);
}

TEST_F(DeviceCategoryTest, ScreenshotWithDeviceFunctions) {
  // A banked KT9140 with four functions is loaded. The frame is then sized and pumped so the
  // layout settles before the checks and the PNG.
  device_.SetProperty(u"BankSize", u"256");
  CDeviceHandler& handler = Handler(u"KT9140");
  Add(handler, u"Read", 9);
  Add(handler, u"Write", 10);
  Add(handler, u"Verify", 11);
  Add(handler, u"Opens Shorts", 19);
  Load();
  frame->SetSize(1100, 760);
  Pump(300);
  // The taller fields make the whole bar taller; the caption bar moves down.
  EXPECT_GE(frame->Ribbon()->GetSize().y, frame->Ribbon()->GetBestSize().y);
  // The parent's rect bottom is used, so the caption bar must start at or below the whole ribbon
  // area.
  EXPECT_GE(frame->CaptionBar()->GetPosition().y, frame->Ribbon()->GetParent()->GetRect().GetBottom());
  // SaveScreenshot returns false when either the capture or the PNG save fails.
  ASSERT_TRUE(SaveScreenshot(frame, wxFileName::GetTempDir() + "/calvex-device-functions.png"));
}

}  // namespace
