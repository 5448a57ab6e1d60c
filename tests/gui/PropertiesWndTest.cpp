// The properties pane under a real display, filled by opening sample devices.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include <filesystem>
#include <fstream>

#include "Screenshot.h"
#include "app/ports/MainWindow.h"
#include "app/ports/MemorySettings.h"
#include "app/startup/FolderSettings.h"
#include "device/DeviceDocument.h"
#include "tests/core/RecordingUser.h"
#include "ui/CheckBoxProp.h"
#include "ui/PropertiesWnd.h"
#include "ui/WxText.h"

namespace {

// A main window without a ribbon.
class NoRibbon : public CMainWindow {
 public:
  // Empty bodies: loading a device calls these on the main window, and these tests have no ribbon
  // for them to fill.
  void RemoveDeviceCategory() override {}
  void SetDeviceMode(bool, bool) override {}
  void BuildDeviceFunctions(const std::vector<CDeviceHandler*>&) override {}
};

// Sample device files sit in the Devices folder under the program folder.
std::filesystem::path SampleDevice(const char* name) {
  return std::filesystem::path(calvex::ToUtf8(folders::ProgramFolder())) / "Devices" / name;
}

class PropertiesWndTest : public ::testing::Test {
 protected:
  // The handlers setting is written before the settings are attached, so the host sees it from the
  // start. The settings and this main window must be attached before any device opens.
  void SetUp() override {
    settings.Write(folders::kSection, folders::kHandlersKey, folders::kHandlersDefault);
    Host().AttachSettings(&settings);
    Host().AttachMainWindow(&window);
    frame = new wxFrame(nullptr, wxID_ANY, "properties", wxDefaultPosition, wxSize(420, 640));
    pane = new CPropertiesWnd(frame);
    frame->Show();
    // A window manager activates the new frame a little later, which moves
    // the focus and the selection: let that pass before the test clicks.
    PumpUntil([this] { return frame->IsActive(); });
    Pump(100);
    SettleAndDraw();
  }
  // The document is closed only if a test left it open, and then the frame goes. Clearing pane
  // makes SettleAndDraw skip the grid that was just destroyed. The host attachments are undone in
  // the reverse order of SetUp.
  void TearDown() override {
    if (open) {
      EXPECT_TRUE(doc.Close());
    }
    frame->Destroy();
    pane = nullptr;
    SettleAndDraw();
    Host().AttachMainWindow(nullptr);
    Host().AttachSettings(nullptr);
  }

  // Marking the document open makes TearDown close it. An assertion failure returns from this
  // helper only, so the calling test carries on after a failed load.
  void Open(const std::filesystem::path& path) {
    ASSERT_TRUE(doc.Open(calvex::FromUtf8(path.string())));
    open = true;
    SettleAndDraw();
  }
  // 24C02 with extra lines, written to a scratch file.
  void OpenVariant(const std::string& extra) {
    // The process id keeps the scratch file's name apart from other test runs at the same time.
    const auto path = std::filesystem::temp_directory_path() / ("calvex-pane-" + std::to_string(::getpid()) + ".dev");
    {
      // The streams close at the end of this block, so the copy is flushed before Open reads the
      // file. The extra text goes on a line of its own after the sample's content.
      std::ifstream in(SampleDevice("24C02.dev"));
      std::ofstream out(path);
      out << in.rdbuf() << '\n' << extra << '\n';
    }
    Open(path);
    // The scratch file is removed once the device has loaded from it.
    std::filesystem::remove(path);
  }
  // Lets the display catch up and draws the grid, which places the boxes.
  void SettleAndDraw() {
    Settle();
    // The pane is null during TearDown, after the frame is gone.
    if (pane) pane->Grid()->Update();
  }

  wxPropertyGrid& Grid() { return *pane->Grid(); }
  // The working-conditions row of that name.
  CCheckBoxProp& Box(const char* label) {
    // Group row 1 is the working-conditions group. This uses EXPECT because a fatal assertion
    // cannot return from a function that returns a reference. A missing label throws instead,
    // which fails the test.
    wxPGProperty* group = pane->GroupRow(1);
    EXPECT_NE(group, nullptr);
    for (unsigned i = 0; group && i < group->GetChildCount(); ++i) {
      if (auto* box = dynamic_cast<CCheckBoxProp*>(group->Item(i)); box && box->GetLabel() == label) return *box;
    }
    throw std::runtime_error(std::string("no check box ") + label);
  }
  // The key must exist, since the result of Find is used without a check.
  std::u16string Property(const char16_t* key) { return doc.Properties().Find(key)->value.Text(); }

  void Mouse(wxEventType type, const wxPoint& unscrolled) {
    wxMouseEvent event(type);
    // The box rectangles are in unscrolled grid coordinates, and the event needs the scrolled
    // view's. With the grid scrolled down 50 pixels, a box at y 300 becomes a press at y 250.
    event.SetPosition(Grid().CalcScrolledPosition(unscrolled));
    event.SetEventObject(&Grid());
    Grid().GetEventHandler()->ProcessEvent(event);
  }
  // A click: press and release at the point.
  void Click(const wxPoint& at) {
    Mouse(wxEVT_LEFT_DOWN, at);
    Mouse(wxEVT_LEFT_UP, at);
  }
  // A double click as the display delivers it: a press, then the double press.
  void DoubleClick(const wxPoint& at) {
    // This follows the display's order: down and up, then a double-click event in place of the
    // second down, and a final up.
    Click(at);
    Mouse(wxEVT_LEFT_DCLICK, at);
    Mouse(wxEVT_LEFT_UP, at);
  }
  void Key(CCheckBoxProp& row, int code) {
    // The row is selected first so the grid's key handling applies to it.
    Grid().SelectProperty(&row);
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    event.SetEventObject(&Grid());
    Grid().GetEventHandler()->ProcessEvent(event);
  }
  static wxPoint BoxCentre(const CCheckBoxProp& row) {
    const checkbox::Rect& box = row.Box();
    // For a box at x 10, y 40, 12 by 12 pixels, the centre is (16, 46). NameText gives (42, 46):
    // 20 pixels past the box's right edge, at the box's mid-height.
    return {box.x + box.width / 2, box.y + box.height / 2};
  }
  static wxPoint NameText(const CCheckBoxProp& row) {
    const checkbox::Rect& box = row.Box();
    return {box.x + box.width + 20, box.y + box.height / 2};
  }
  void Tool(int id) {
    wxCommandEvent event(wxEVT_TOOL, id);
    event.SetEventObject(pane->ToolBar());
    pane->ToolBar()->GetEventHandler()->ProcessEvent(event);
  }
  // The texts of the description area under the grid.
  std::vector<wxString> DescriptionTexts() {
    std::vector<wxString> texts;
    // The description area's texts are the static texts among the manager's child windows. Other
    // children are skipped.
    for (const wxWindow* child : pane->Manager()->GetChildren()) {
      if (const auto* text = dynamic_cast<const wxStaticText*>(child)) texts.push_back(text->GetLabel());
    }
    return texts;
  }
  // The labels of the visible rows, top to bottom.
  std::vector<wxString> VisibleLabels() {
    std::vector<wxString> labels;
    // Only visible rows are listed, categories included. A collapsed group adds its own label and
    // none of its items.
    for (auto it = Grid().GetVIterator(wxPG_ITERATE_VISIBLE); !it.AtEnd(); it.Next())
      labels.push_back(it.GetProperty()->GetLabel());
    return labels;
  }

  HostFixture host;
  CMemorySettings settings;
  NoRibbon window;
  wxFrame* frame = nullptr;
  CPropertiesWnd* pane = nullptr;
  CDeviceDocument doc;
  bool open = false;
};

TEST_F(PropertiesWndTest, ShowsTheLoadedDeviceGroupsItemsAndDescriptions) {
  EXPECT_EQ(pane->GetId(), CPropertiesWnd::kPaneId);
  EXPECT_EQ(pane->Manager()->GetId(), CPropertiesWnd::kGridId);
  EXPECT_TRUE(pane->Manager()->HasFlag(wxPG_DESCRIPTION));
  EXPECT_EQ(Grid().GetRoot()->GetChildCount(), 0u) << "empty until a device is loaded";

  Open(SampleDevice("24C02.dev"));
  struct Row {
    const char* label;
    const char* value;  // null: a check box
    bool ticked;
    const char* description;
  };
  struct Group {
    const char* label;
    std::vector<Row> rows;
  };
  const Group groups[] = {
      {"DUT/BUFFER: 24C02",
       {{"Manufacturer", "Generic", false, "Specifies the company who builds the part"},
        {"MemorySize", "256", false, "Specifies the size of the memory in words/bytes"},
        {"WordSize", "8", false, "Specifies the size of the word in bits"},
        {"PageSize", "8", false, "Specifies the size of the page in bytes"},
        {"MaxVCC", "5.00 V", false, "Specifies the maximum power supply voltage"},
        {"MinVCC", "1.80 V", false, "Specifies the minimum power supply voltage"}}},
      {"Working conditions",
       {{"Device VCC", "3.30 V", false, "Specifies the DUT power supply voltage"},
        {"Device start address", "0", false, "Specifies the start address for device operations"},
        {"Device size block", "256 (0x0100)", false, "Specifies the block size for device operations"},
        {"Buffer start address", "0", false, "Specifies the buffer start address for device operations"},
        {"Sequential read", nullptr, true, "Specifies if the read operations are in sequential mode"},
        {"Page mode", nullptr, true, "Specifies if the write operations are in page mode"},
        {"Write Protect", nullptr, false, "Specifies if the write protect device feature is enabled"}}},
  };
  // The root holds two category rows, each with exactly its listed rows in order. For this sample
  // every row is enabled, text rows are read-only, and check boxes show an empty value string.
  ASSERT_EQ(Grid().GetRoot()->GetChildCount(), std::size(groups));
  for (std::size_t g = 0; g < std::size(groups); ++g) {
    const wxPGProperty* group = Grid().GetRoot()->Item(g);
    SCOPED_TRACE(groups[g].label);
    EXPECT_TRUE(group->IsCategory());
    EXPECT_EQ(group->GetLabel(), groups[g].label);
    ASSERT_EQ(group->GetChildCount(), groups[g].rows.size());
    for (std::size_t i = 0; i < groups[g].rows.size(); ++i) {
      const Row& r = groups[g].rows[i];
      const wxPGProperty* row = group->Item(i);
      SCOPED_TRACE(r.label);
      EXPECT_EQ(row->GetLabel(), r.label);
      EXPECT_EQ(row->GetHelpString(), r.description);
      EXPECT_TRUE(row->IsEnabled());
      if (r.value) {
        EXPECT_EQ(row->GetValueAsString(), r.value);
        EXPECT_TRUE(row->HasFlag(wxPG_PROP_READONLY));
      } else {
        ASSERT_NE(dynamic_cast<const CCheckBoxProp*>(row), nullptr);
        EXPECT_EQ(row->GetValue().GetBool(), r.ticked);
        EXPECT_EQ(row->GetValueAsString(), "") << "a check box shows no value text";
      }
    }
  }

  // The description area shows the clicked row's name and description.
  Click(NameText(Box("Page mode")));
  EXPECT_EQ(DescriptionTexts(),
            (std::vector<wxString>{"Page mode", "Specifies if the write operations are in page mode"}));
  Grid().SelectProperty(&Box("Page mode"));
  EXPECT_EQ(Grid().GetEditorControl(), nullptr) << "a check box opens no editor";

  // Closing the device empties the grid.
  ASSERT_TRUE(doc.Close());
  open = false;
  SettleAndDraw();
  EXPECT_EQ(Grid().GetRoot()->GetChildCount(), 0u);
}

TEST_F(PropertiesWndTest, BankRowFollowsABankSize) {
  OpenVariant("BankSize = 2");
  // The extra BankSize line adds a Bank row, starting at 0, as the last item of the working group.
  const wxPGProperty* working = pane->GroupRow(1);
  ASSERT_NE(working, nullptr);
  const wxPGProperty* last = working->Last();
  EXPECT_EQ(last->GetLabel(), "Bank");
  EXPECT_EQ(last->GetValueAsString(), "0");
}

TEST_F(PropertiesWndTest, ClickInTheBoxTogglesAndStoresTheState) {
  Open(SampleDevice("24C02.dev"));
  CCheckBoxProp& seq = Box("Sequential read");
  // The box rectangle is known only after the grid has drawn the row, which Open's SettleAndDraw
  // did. The box is square.
  ASSERT_FALSE(seq.Box().Empty()) << "drawn";
  EXPECT_EQ(seq.Box().width, seq.Box().height);

  // Sequential read loads ticked, so the first click clears it and stores "0". The modified flag
  // marks a difference from the loaded state, so clicking back to ticked clears the flag again.
  Click(BoxCentre(seq));
  EXPECT_FALSE(seq.Ticked());
  EXPECT_EQ(Property(u"DeviceSeqRead"), u"0");
  EXPECT_TRUE(seq.HasFlag(wxPG_PROP_MODIFIED)) << "differs from its first state: bold";

  Click(BoxCentre(seq));
  EXPECT_TRUE(seq.Ticked());
  EXPECT_EQ(Property(u"DeviceSeqRead"), u"1");
  EXPECT_FALSE(seq.HasFlag(wxPG_PROP_MODIFIED));

  // A click on the name text only selects the row.
  Click(NameText(seq));
  EXPECT_TRUE(seq.Ticked());
  EXPECT_EQ(Grid().GetSelection(), &seq);
  EXPECT_EQ(Property(u"DeviceSeqRead"), u"1");
}

TEST_F(PropertiesWndTest, ClickFindsTheBoxInAScrolledGrid) {
  // A 260-pixel-high frame leaves too little room for the whole grid, so showing Write Protect
  // scrolls it.
  frame->SetSize(420, 260);
  // A window manager applies the new size later; the boxes move with it.
  PumpUntil([this] { return frame->GetSize() == wxSize(420, 260); });
  Open(SampleDevice("24C02.dev"));
  CCheckBoxProp& wp = Box("Write Protect");
  Grid().EnsureVisible(&wp);
  // The grid is drawn again after the scroll. Mouse then converts the box's unscrolled position
  // into the scrolled view.
  SettleAndDraw();
  ASSERT_GT(Grid().GetViewStart().y, 0) << "the grid scrolled";
  Click(BoxCentre(wp));
  EXPECT_TRUE(wp.Ticked());
  EXPECT_EQ(Property(u"DeviceWriteProtect"), u"1");
}

TEST_F(PropertiesWndTest, DoubleClickTogglesOnceWhereverItLands) {
  Open(SampleDevice("24C02.dev"));
  CCheckBoxProp& page = Box("Page mode");
  // Page mode loads ticked. A double click on the name toggles it once, through the double-click
  // event, because the single click before it only selects. On the box, the first press toggles
  // and the double-click event does not. Either way the state flips exactly once.
  DoubleClick(NameText(page));
  EXPECT_FALSE(page.Ticked());
  EXPECT_EQ(Property(u"DevicePageMode"), u"0");

  DoubleClick(BoxCentre(page));
  EXPECT_TRUE(page.Ticked()) << "the first press toggled it, the double press did not again";
  EXPECT_EQ(Property(u"DevicePageMode"), u"1");
}

TEST_F(PropertiesWndTest, SpaceTogglesTheSelectedBoxAndOtherKeysDoNot) {
  Open(SampleDevice("24C02.dev"));
  CCheckBoxProp& wp = Box("Write Protect");
  // Space flips the selected box each time. Other keys, Return included, leave both the box and
  // the stored value unchanged.
  Key(wp, WXK_SPACE);
  EXPECT_TRUE(wp.Ticked());
  EXPECT_EQ(Property(u"DeviceWriteProtect"), u"1");
  Key(wp, 'x');
  Key(wp, WXK_RETURN);
  EXPECT_TRUE(wp.Ticked());
  EXPECT_EQ(Property(u"DeviceWriteProtect"), u"1");
  Key(wp, WXK_SPACE);
  EXPECT_FALSE(wp.Ticked());
  EXPECT_EQ(Property(u"DeviceWriteProtect"), u"0");
}

TEST_F(PropertiesWndTest, DisabledBoxIgnoresClicksDoubleClicksAndSpace) {
  // NoWPFeature = 1 disables the Write Protect row and replaces its description. Clicks, double
  // clicks and space all leave it unticked, with its value at "0".
  OpenVariant("NoWPFeature = 1");
  CCheckBoxProp& wp = Box("Write Protect");
  EXPECT_FALSE(wp.IsEnabled());
  EXPECT_EQ(wp.GetHelpString(), "The write protect device feature is not available");
  Click(BoxCentre(wp));
  DoubleClick(NameText(wp));
  Key(wp, WXK_SPACE);
  EXPECT_FALSE(wp.Ticked());
  EXPECT_EQ(Property(u"DeviceWriteProtect"), u"0");
}

TEST_F(PropertiesWndTest, WorkingValuesUpdateRowsInPlaceAndShowInBold) {
  Open(SampleDevice("24C02.dev"));
  // Item 0 of group 1 is Device VCC. The new value arrives through the host's properties pane, and
  // the same row object only changes its value, keeping its description.
  wxPGProperty* vcc = pane->ItemRow(1, 0);
  ASSERT_NE(vcc, nullptr);
  EXPECT_TRUE(Host().PropertiesPane().SetWorkingValue({u"Device VCC", u"2.50 V", u""}));
  EXPECT_EQ(pane->ItemRow(1, 0), vcc) << "the row stays";
  EXPECT_EQ(vcc->GetValueAsString(), "2.50 V");
  EXPECT_EQ(vcc->GetHelpString(), "Specifies the DUT power supply voltage");
  // Bold marks a value that differs from the loaded 3.30 V, so setting 3.30 V again clears it.
  EXPECT_TRUE(vcc->HasFlag(wxPG_PROP_MODIFIED));
  EXPECT_TRUE(Host().PropertiesPane().SetWorkingValue({u"Device VCC", u"3.30 V", u""}));
  EXPECT_FALSE(vcc->HasFlag(wxPG_PROP_MODIFIED));
}

TEST_F(PropertiesWndTest, ToolbarButtonsInOrderWithTheLastTwoDisabled) {
  wxToolBar* bar = pane->ToolBar();
  EXPECT_EQ(bar->GetId(), CPropertiesWnd::kToolBarId);
  struct Button {
    int id;
    bool enabled;
  };
  // These are the expected tool ids in toolbar order, each with whether it is enabled.
  const Button buttons[] = {{154, true}, {151, true}, {152, false}, {153, false}};
  ASSERT_EQ(bar->GetToolsCount(), std::size(buttons));
  for (std::size_t i = 0; i < std::size(buttons); ++i) {
    SCOPED_TRACE(buttons[i].id);
    EXPECT_EQ(bar->GetToolByPos(int(i))->GetId(), buttons[i].id);
    EXPECT_EQ(bar->GetToolEnabled(buttons[i].id), buttons[i].enabled);
  }
  EXPECT_TRUE(bar->FindById(151)->CanBeToggled());
}

TEST_F(PropertiesWndTest, SortShowsItemsAlphabeticallyWithoutGroupsAndBack) {
  Open(SampleDevice("24C02.dev"));
  const std::vector<wxString> grouped = VisibleLabels();
  ASSERT_EQ(grouped.front(), "DUT/BUFFER: 24C02");

  // Sorting lists the 13 items of both groups (6 and 7) without the category rows, ordered without
  // regard to case.
  Tool(CPropertiesWnd::kSortId);
  EXPECT_TRUE(pane->Alphabetical());
  EXPECT_TRUE(pane->ToolBar()->GetToolState(CPropertiesWnd::kSortId));
  const std::vector<wxString> sorted = VisibleLabels();
  ASSERT_EQ(sorted.size(), 13u) << "the items without their groups";
  EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(),
                             [](const wxString& a, const wxString& b) { return a.CmpNoCase(b) < 0; }));

  // A toggle still works while sorted.
  CCheckBoxProp& seq = Box("Sequential read");
  // Sorting moves the rows, so the grid is drawn again to place the boxes before the click.
  SettleAndDraw();
  Click(BoxCentre(seq));
  EXPECT_EQ(Property(u"DeviceSeqRead"), u"0");

  Tool(CPropertiesWnd::kSortId);
  EXPECT_FALSE(pane->Alphabetical());
  EXPECT_FALSE(pane->ToolBar()->GetToolState(CPropertiesWnd::kSortId));
  // Unsorting gives back exactly the grouped order seen before.
  EXPECT_EQ(VisibleLabels(), grouped);
}

TEST_F(PropertiesWndTest, AlphabeticalModeLastsAcrossDeviceLoads) {
  Open(SampleDevice("24C02.dev"));
  const std::vector<wxString> grouped = VisibleLabels();
  // Alphabetical mode belongs to the pane, not to the device. Closing empties the grid, and the
  // next load of the same file shows sorted until the tool is pressed again.
  Tool(CPropertiesWnd::kSortId);
  const std::vector<wxString> sorted = VisibleLabels();
  ASSERT_TRUE(doc.Close());
  open = false;
  EXPECT_TRUE(VisibleLabels().empty());

  Open(SampleDevice("24C02.dev"));
  EXPECT_TRUE(pane->Alphabetical());
  EXPECT_EQ(VisibleLabels(), sorted);
  Tool(CPropertiesWnd::kSortId);
  EXPECT_EQ(VisibleLabels(), grouped);
}

TEST_F(PropertiesWndTest, ExpandAllOpensEveryGroup) {
  Open(SampleDevice("24C02.dev"));
  Grid().Collapse(pane->GroupRow(0));
  Grid().Collapse(pane->GroupRow(1));
  // With both groups collapsed, only the two category rows show. Expanding all shows 2 + 6 + 7 =
  // 15 rows.
  EXPECT_EQ(VisibleLabels().size(), 2u);
  Tool(CPropertiesWnd::kExpandAllId);
  EXPECT_TRUE(pane->GroupRow(0)->IsExpanded());
  EXPECT_TRUE(pane->GroupRow(1)->IsExpanded());
  EXPECT_EQ(VisibleLabels().size(), 15u);
}

}  // namespace
