// The main window under a real display (Xvfb in the test run).
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/iconbndl.h>
#include <wx/listbox.h>
#include <wx/statbmp.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "MainFrameFixture.h"
#include "app/host/Host.h"
#include "include/CalvexPlatform.h"
#include "ui/AboutDlg.h"
#include "ui/AppMenu.h"
#include "ui/CaptionBar.h"
#include "ui/OutputWnd.h"
#include "ui/PropertiesWnd.h"
#include "ui/RibbonBuilder.h"
#include "ui/StatusBar.h"
#include "ui/WindowsDialog.h"
#include "ui/WxText.h"

namespace {

using MainFrameTest = MainFrameFixture;

// The fixture has already shown the frame and attached it to the host, so this checks the frame as
// it stands right after startup. GetPane gives back an entry whose IsOk is false when the window
// is not managed, and the assertion stops the test before that entry's fields are read.
TEST_F(MainFrameTest, TitledCalvexWithOutputPaneDockedAtTheBottom) {
  EXPECT_EQ(frame->GetTitle(), "Calvex");
  wxAuiPaneInfo& pane = frame->Panes().GetPane(frame->OutputPane());
  ASSERT_TRUE(pane.IsOk());
  EXPECT_EQ(pane.caption, "Output");
  EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_BOTTOM);
  EXPECT_TRUE(pane.IsShown());
  // Each test gets a new frame, so no line has been logged yet and the list starts empty.
  EXPECT_EQ(frame->OutputPane()->List()->GetCount(), 0u);
}

TEST_F(MainFrameTest, PluginsSeeADesktopWindowWhileTheFrameIsTheUi) {
  // The fixture attaches the frame as the program does. The thermal plug-ins
  // open their dialogs only when this says so.
  ASSERT_EQ(Host().Ui(), frame);
  // Asserting the attachment first makes a failure here point at the desktop-window answer, not at
  // a missing UI.
  EXPECT_EQ(CalvexHasDesktopWindow(), 1);
}

TEST_F(MainFrameTest, LogLinesAppendAndSelectTheNewest) {
  Host().Log(u"first");
  // The non-ASCII letter goes in as UTF-16 and is compared below with a string built by FromUTF8,
  // so the check does not depend on how the source file is encoded.
  Host().Log(u"Opening the device: \u00E9.dev");
  wxListBox* list = frame->OutputPane()->List();
  // Each Log call adds one entry, so the two calls fill indices 0 and 1.
  ASSERT_EQ(list->GetCount(), 2u);
  EXPECT_EQ(list->GetString(1), wxString::FromUTF8("Opening the device: \xC3\xA9.dev"));
  EXPECT_EQ(list->GetSelection(), 1);
}

TEST_F(MainFrameTest, PanesAndBarsSitWhereTheyBelong) {
  wxAuiPaneInfo& properties = frame->Panes().GetPane(frame->PropertiesPane());
  ASSERT_TRUE(properties.IsOk());
  EXPECT_EQ(properties.caption, "Properties");
  EXPECT_EQ(properties.dock_direction, wxAUI_DOCK_RIGHT);
  // The best sizes are 200 by 200 for the properties pane and 100 by 100 for the output pane.
  EXPECT_EQ(properties.best_size, wxSize(200, 200));
  EXPECT_EQ(frame->Panes().GetPane(frame->OutputPane()).best_size, wxSize(100, 100));

  // The ribbon's pane keeps the ribbon's whole height, not just its tab row,
  // and the caption bar lies between it and the documents.
  wxWindow* ribbonBar = frame->Ribbon()->GetParent();
  EXPECT_EQ(frame->Panes().GetPane(ribbonBar).dock_direction, wxAUI_DOCK_TOP);
  // Both bounds must hold. The fixed 80-pixel floor rules out a ribbon that is only as tall as its
  // tabs even if its best size were also that small.
  EXPECT_GE(frame->Ribbon()->GetSize().y, frame->Ribbon()->GetBestSize().y);
  EXPECT_GT(frame->Ribbon()->GetSize().y, 80);
  const wxRect caption = frame->CaptionBar()->GetRect();
  // GetBottom is the last pixel row, counted inclusively. A ribbon bar at y 0 with height 120 has
  // its bottom at 119, and a caption starting at 119 still passes.
  EXPECT_GE(caption.y, ribbonBar->GetRect().GetBottom());
  EXPECT_LE(caption.GetBottom(), frame->GetClientWindow()->GetRect().y);
  EXPECT_EQ(frame->CaptionBar()->GetId(), CCaptionBar::kId);
}

// Each case pairs a ribbon check box command with a function that fetches the window its pane
// manages. The lambdas capture nothing, so they convert to plain function pointers.
TEST_F(MainFrameTest, ViewCheckBoxesFollowThePanesWhoeverHidesThem) {
  struct Case {
    int command;
    wxWindow* (*window)(CMainFrame*);
  };
  const Case cases[] = {
      {CRibbonLayout::kOutputCommand, [](CMainFrame* f) -> wxWindow* { return f->OutputPane(); }},
      {CRibbonLayout::kPropertiesCommand, [](CMainFrame* f) -> wxWindow* { return f->PropertiesPane(); }},
      {CRibbonLayout::kCaptionCommand, [](CMainFrame* f) -> wxWindow* { return f->CaptionBar(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // The cast yields null when the control found under that command is not a check box, and the
    // assertion stops the case there.
    auto* box = dynamic_cast<wxCheckBox*>(CRibbonBuilder::FindControl(frame->Ribbon(), c.command));
    ASSERT_NE(box, nullptr);
    // The box is read only after a recursive update-UI pass, so the value seen is the one the
    // frame's update-UI handling sets, not one left over from the last click.
    const auto boxShows = [&] {
      frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
      return box->GetValue();
    };
    // The pane is a reference into the manager's pane list, so Hide and IsShown below act on the
    // live entry.
    wxAuiPaneInfo& pane = frame->Panes().GetPane(c.window(frame));
    EXPECT_TRUE(boxShows());

    // Hidden from elsewhere (a pane's close button goes this way).
    pane.Hide();
    // Hiding the pane info changes nothing on screen until Update applies it.
    frame->Panes().Update();
    EXPECT_FALSE(boxShows());

    // A click on the box shows it again; the box then agrees.
    wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
    click.SetEventObject(box);
    // SetValue sends no event of its own, so the box is set the way a real click would leave it,
    // and the event is then delivered by hand.
    box->SetValue(true);
    box->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(pane.IsShown());
    EXPECT_TRUE(c.window(frame)->IsShown());
    EXPECT_TRUE(boxShows());

    // The command from a menu toggles the same pane.
    wxCommandEvent menu(wxEVT_MENU, c.command);
    // The menu command goes through the frame's event handlers, as a menu selection would.
    frame->ProcessWindowEvent(menu);
    EXPECT_FALSE(frame->IsPaneShown(c.command));
    EXPECT_FALSE(boxShows());
    // This shows the pane again, so the frame's panes are all shown when the next case starts.
    frame->TogglePane(c.command);
  }
}

// A wxID_CLOSE button event is sent through the close button's own handler, which is the path a
// real click takes.
TEST_F(MainFrameTest, CaptionBarCloseButtonHidesItAndTextsStillArrive) {
  EXPECT_EQ(frame->CaptionBar()->GetText(), "Welcome to Calvex.");
  wxCommandEvent close(wxEVT_BUTTON, wxID_CLOSE);
  close.SetEventObject(frame->CaptionBar()->CloseButton());
  frame->CaptionBar()->CloseButton()->GetEventHandler()->ProcessEvent(close);
  // The caption bar's shown state is asked for with the same command id that its View check box
  // uses.
  EXPECT_FALSE(frame->IsPaneShown(CRibbonLayout::kCaptionCommand));

  // Hidden, it still takes the newest text and shows it when it comes back.
  Host().Caption(u"Please open a device file");
  // Two captions arrive while the bar is hidden. Only the later one must appear, so texts are
  // replaced, not queued.
  Host().Caption(u"It's a good idea to use the \"Verify\" command");
  frame->TogglePane(CRibbonLayout::kCaptionCommand);
  EXPECT_TRUE(frame->CaptionBar()->IsShown());
  EXPECT_EQ(frame->CaptionBar()->GetText(), "It's a good idea to use the \"Verify\" command");
  // Ampersands are text, not mnemonics.
  Host().Caption(u"Read & verify");
  EXPECT_EQ(frame->CaptionBar()->GetText(), "Read & verify");
}

// Each case gives the text, the position passed in and the bar value expected. Positions outside 0
// to 100 are clamped: 150 shows 100 and -5 shows 0.
TEST_F(MainFrameTest, ProgressShowsTextAndAClampedBar) {
  struct Case {
    std::u16string text;
    int position;
    int shown;
  };
  const Case cases[] = {
      {u"Reading", 40, 40}, {u"Done writing the device", 150, 100}, {u"", -5, 0}, {u"Verify", 100, 100}, {u"x", 0, 0},
  };
  CStatusBar* status = frame->Status();
  // Before any Progress call, the range is 100, the bar is at 0 and the text is empty.
  EXPECT_EQ(status->ProgressBar()->GetRange(), 100);
  EXPECT_EQ(status->ProgressBar()->GetValue(), 0);
  EXPECT_EQ(status->ProgressText()->GetLabelText(), "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    Host().Progress(c.text, c.position);
    // The empty-text case expects an empty label, so a new text replaces the old one even when it
    // is blank.
    EXPECT_EQ(status->ProgressText()->GetLabelText(), ToWx(c.text));
    EXPECT_EQ(status->ProgressBar()->GetValue(), c.shown);
  }
  EXPECT_EQ(status->ProgressText()->GetToolTipText(), "Shows infos about the progress bar");
  EXPECT_EQ(status->ProgressBar()->GetToolTipText(), "Shows the progress for misc operations");
  // The progress text pane is wide enough for its longest text.
  wxRect field;
  ASSERT_TRUE(status->GetFieldRect(CStatusBar::kProgressTextField, field));
  // GetTextExtent measures with the status bar's own font, so the field must fit the longest case
  // text as it would be drawn.
  EXPECT_GE(field.width, status->GetTextExtent("Done writing the device").x);
}

TEST_F(MainFrameTest, LinksOpenTheirTargetAndAnEmptyTargetNothing) {
  std::vector<wxString> opened;
  // The link opener is replaced by a recorder, so the test sees each address the frame would open.
  frame->SetLinkOpener([&](const wxString& address) { opened.push_back(address); });
  const wxString site = ToWx(CRibbonLayout::MakerLink().target);

  wxHyperlinkEvent click(frame->Status()->Link(), frame->Status()->Link()->GetId(), site);
  frame->Status()->Link()->GetEventHandler()->ProcessEvent(click);
  wxCommandEvent menuLink(wxEVT_MENU, CRibbonLayout::kMenuLinkCommand);
  frame->ProcessWindowEvent(menuLink);
  frame->OpenLink(wxEmptyString);
  // The hyperlink click and the menu link command each open the site once. OpenLink with an empty
  // address opens nothing, so exactly two entries are expected.
  EXPECT_EQ(opened, (std::vector<wxString>{site, site}));
  EXPECT_EQ(frame->Status()->Link()->GetURL(), site);
}

// The guide is built into the program folder's Help/, as it is installed.
TEST_F(MainFrameTest, HelpCommandsOpenTheGuideInTheProgramFolder) {
  std::vector<wxString> opened;
  frame->SetLinkOpener([&](const wxString& address) { opened.push_back(address); });
  const int commands[] = {CRibbonLayout::kHelpTopicsCommand, CRibbonLayout::kHelpIndexCommand,
                          CRibbonLayout::kHelpCommand};
  for (const int id : commands) {
    wxCommandEvent command(wxEVT_MENU, id);
    frame->ProcessWindowEvent(command);
  }
  // Three commands must give three opens, all with the same address.
  ASSERT_EQ(opened.size(), std::size(commands));
  for (const wxString& address : opened) EXPECT_EQ(address, opened.front());
  ASSERT_TRUE(opened.front().StartsWith("file:///")) << opened.front();
  // The address is a file URL, so it is turned back into a path to be compared with the program
  // folder.
  const wxFileName guide = wxFileName::URLToFileName(opened.front());
  // Help/ is appended without a separator, so ProgramFolder must already end in one.
  EXPECT_EQ(guide.GetFullPath(), ToWx(Host().ProgramFolder()) + "Help/index.html");
  EXPECT_TRUE(guide.FileExists()) << guide.GetFullPath();
}

// The drawn icon: a see-through rounded corner, the dark chip in the middle
// and, from 22 pixels up, the red LED at pin 1 in the top left.
void ExpectTheApplicationIcon(const wxBitmap& bitmap, int size) {
  ASSERT_TRUE(bitmap.IsOk());
  EXPECT_EQ(bitmap.GetWidth(), size);
  EXPECT_EQ(bitmap.GetHeight(), size);
  const wxImage image = bitmap.ConvertToImage();
  ASSERT_TRUE(image.HasAlpha());
  // The bottom-left pixel lies in the rounded corner and must be fully transparent.
  EXPECT_EQ(image.GetAlpha(0, size - 1), 0);
  // The chip's sample point scales with the size. For 32 it is x = 32*45/100 = 14 and y = 32*3/4 =
  // 24.
  const int chipX = size * 45 / 100, chipY = size * 3 / 4;
  EXPECT_EQ(image.GetAlpha(chipX, chipY), 255);
  // A sum below 3*90 means the three channels average under 90, which is dark.
  EXPECT_LT(image.GetRed(chipX, chipY) + image.GetGreen(chipX, chipY) + image.GetBlue(chipX, chipY), 3 * 90);
  // The 16-pixel icon returns here, after only the corner and the chip have been checked.
  if (size < 22) return;
  // The LED point scales from a 256-pixel grid. At 256 it is (40, 38), and at 22 it is (880/256,
  // 836/256) = (3, 3) after integer division.
  const int ledX = size * 40 / 256, ledY = size * 38 / 256;
  EXPECT_GT(image.GetRed(ledX, ledY), 150);
  // Red must exceed both green and blue by more than 60, so a bright white or grey pixel fails.
  EXPECT_GT(image.GetRed(ledX, ledY) - image.GetGreen(ledX, ledY), 60);
  EXPECT_GT(image.GetRed(ledX, ledY) - image.GetBlue(ledX, ledY), 60);
}

TEST_F(MainFrameTest, FrameAndAboutBoxShowTheApplicationIcon) {
  const wxIconBundle icons = frame->GetIcons();
  // There are eight icons, one per listed size. FALLBACK_NONE makes GetIcon return an invalid icon
  // for a missing size rather than a neighbouring one.
  ASSERT_EQ(icons.GetIconCount(), 8u);
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const wxIcon icon = icons.GetIcon(size, wxIconBundle::FALLBACK_NONE);
    ASSERT_TRUE(icon.IsOk());
    ExpectTheApplicationIcon(wxBitmap(icon), size);
  }

  CAboutDlg about(frame);
  wxStaticBitmap* shown = nullptr;
  // If the dialog has several static bitmaps among its direct children, the last one found is
  // checked.
  for (wxWindow* child : about.GetChildren()) {
    if (auto* bitmap = dynamic_cast<wxStaticBitmap*>(child)) shown = bitmap;
  }
  ASSERT_NE(shown, nullptr);
  // The icon's place is 20 by 20 dialog units in pixels. Dialog units differ across and down, so
  // the smaller side is taken as the square size expected.
  const wxSize place = about.ConvertDialogToPixels(wxSize(20, 20));
  ExpectTheApplicationIcon(shown->GetBitmap(), std::min(place.x, place.y));
}

TEST_F(MainFrameTest, CommandsWithoutAHandlerGoNowhere) {
  // New document, undo, cut and paste have no handler anywhere.
  for (const int id : {57600, 57643, 57635, 57637}) {
    SCOPED_TRACE(id);
    wxCommandEvent command(wxEVT_MENU, id);
    // ProcessWindowEvent returns false when no handler takes the event.
    EXPECT_FALSE(frame->ProcessWindowEvent(command));
  }
}

TEST_F(MainFrameTest, MessagePromptIsTheCommandsStringOrNothing) {
  // The prompt holds the status text and the short name, separated by a newline.
  EXPECT_EQ(frame->MessagePrompt(cmd::kOpenDevice), "Open an existing document\nOpen");
  // An id with no string gives an empty prompt.
  EXPECT_EQ(frame->MessagePrompt(131), "");
  // A device-function id without a device answers nothing.
  EXPECT_EQ(frame->MessagePrompt(32000), "");
  EXPECT_EQ(frame->MessagePrompt(32399), "");
}

TEST_F(MainFrameTest, ApplicationMenuListsItsButtonsSubItemsAndRecentFiles) {
  wxFileHistory& history = frame->FileHistory();
  // The history keeps 4 files. Of the five added, the oldest, a.dev, drops out, and the newest,
  // e.dev, comes first.
  EXPECT_EQ(history.GetMaxFiles(), 4u);
  for (const char* name : {"/tmp/a.dev", "/tmp/b.hex", "/tmp/c.bin", "/tmp/d.dev", "/tmp/e.dev"}) {
    history.AddFileToHistory(name);
  }
  // The predicate decides which commands are enabled. Here every command except kSaveHex is
  // enabled, so the third button is greyed.
  CAppMenu menu(frame, history, [](int id) { return id != cmd::kSaveHex; });
  std::vector<wxString> labels;
  for (const wxButton* button : menu.MainButtons()) labels.push_back(button->GetLabel());
  EXPECT_EQ(labels, (std::vector<wxString>{"&Open device", "&Open pattern files", "&Save pattern files",
                                           "Meridane on the web", "&Help", "&Exit the application", "E&xit"}));
  EXPECT_FALSE(menu.MainButtons()[2]->IsEnabled()) << "a disabled command's button is greyed";

  // Until a button with sub-items is pointed at, the list is the recent files.
  EXPECT_EQ(menu.ListHeading(), "Recent Documents");
  ASSERT_EQ(menu.ListEntries().size(), 4u);
  EXPECT_EQ(menu.ListEntries()[0]->GetLabel(), "&1 e.dev");

  wxMouseEvent enter(wxEVT_ENTER_WINDOW);
  // An enter-window event on the first button replaces the list with that button's sub-items. The
  // one entry's label holds the command and, after a newline, its description.
  menu.MainButtons()[0]->ProcessWindowEvent(enter);
  EXPECT_EQ(menu.ListHeading(), "Open the Calvex devices");
  ASSERT_EQ(menu.ListEntries().size(), 1u);
  EXPECT_EQ(menu.ListEntries()[0]->GetLabel(), "&Open device...\nOpen an existing document");

  // A click on an entry chooses its command.
  wxCommandEvent click(wxEVT_BUTTON, menu.ListEntries()[0]->GetId());
  click.SetEventObject(menu.ListEntries()[0]);
  menu.ListEntries()[0]->ProcessWindowEvent(click);
  // The chosen entry's command comes back as the menu's return code.
  EXPECT_EQ(menu.GetReturnCode(), cmd::kOpenDevice);
}

TEST_F(MainFrameTest, WindowsDialogActivatesAndClosesDocumentWindows) {
  // The children are created with the frame as parent, so they are destroyed when TearDown
  // destroys the frame.
  auto* first = new wxAuiMDIChildFrame(frame, wxID_ANY, "DUT/BUFFER: 24C02");
  auto* second = new wxAuiMDIChildFrame(frame, wxID_ANY, "pattern.hex");
  first->Activate();
  CWindowsDialog dialog(frame);
  ASSERT_EQ(dialog.List()->GetCount(), 2u);
  EXPECT_EQ(dialog.List()->GetString(1), "pattern.hex");
  // DeselectAll clears any old selection first, so only the one entry is selected even if the list
  // takes several.
  dialog.List()->DeselectAll();
  dialog.List()->SetSelection(1);
  dialog.ActivateSelected();
  EXPECT_EQ(frame->GetActiveChild(), second);

  dialog.List()->DeselectAll();
  dialog.List()->SetSelection(0);
  // Closing removes the entry from the list at once, which leaves pattern.hex at index 0.
  dialog.CloseSelected();
  ASSERT_EQ(dialog.List()->GetCount(), 1u);
  EXPECT_EQ(dialog.List()->GetString(0), "pattern.hex");
}

TEST_F(MainFrameTest, ScreenshotShowsRibbonAndPanes) {
  // The frame is given a fixed size, and Pump(300) lets the layout at that size arrive before the
  // capture.
  frame->SetSize(1100, 760);
  Pump(300);
  const wxString path = wxFileName::GetTempDir() + "/calvex-main-frame.png";
  ASSERT_TRUE(SaveScreenshot(frame, path));
  wxImage shot(path, wxBITMAP_TYPE_PNG);
  ASSERT_TRUE(shot.IsOk());
  // The saved image has the frame's client size, so the capture covers the client area without the
  // borders.
  EXPECT_EQ(shot.GetSize(), frame->GetClientSize());
  EXPECT_TRUE(SaveScreenshot(frame->Status(), wxFileName::GetTempDir() + "/calvex-status-bar.png"));
}

}  // namespace
