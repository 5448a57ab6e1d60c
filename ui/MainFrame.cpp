/*
 * Builds the main frame and runs its commands. A docking manager holds the document tabs, the
 * ribbon and caption strips across the top, and the output and properties panes that can be
 * docked. Ribbon buttons, mapped menu ids and quick-access buttons all go through SendCommand,
 * which sends a menu event through the frame's own handlers. Update-UI handlers decide enabling
 * from a table keyed on the device and pattern flags. The operation fields are read and written by
 * id through Control. Window and pane placement is restored when the frame is built and saved when
 * it closes.
 */
#include "ui/MainFrame.h"

#include <wx/accel.h>
#include <wx/artprov.h>
#include <wx/checkbox.h>
#include <wx/cshelp.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "app/commands/CommandIds.h"
#include "app/commands/CommandStates.h"
#include "app/commands/DeviceButtonPlan.h"
#include "app/documents/WindowPlacement.h"
#include "app/host/DeviceFunction.h"
#include "app/host/DeviceHandlers.h"
#include "app/host/Host.h"
#include "app/startup/FolderSettings.h"
#include "device/DeviceDocument.h"
#include "ui/AppIcon.h"
#include "ui/AppMenu.h"
#include "ui/CaptionBar.h"
#include "ui/CommandState.h"
#include "ui/DropDownMenu.h"
#include "ui/MessageBoxes.h"
#include "ui/OutputWnd.h"
#include "ui/PropertiesWnd.h"
#include "ui/RibbonBar.h"
#include "ui/RibbonBuilder.h"
#include "ui/RibbonImages.h"
#include "ui/RibbonKeyboard.h"
#include "ui/StatusBar.h"
#include "ui/WindowsDialog.h"
#include "ui/WxText.h"

namespace {

using Layout = CRibbonLayout;

// Pane names used to find these panes again after a saved layout has been loaded.
constexpr char kRibbonPane[] = "Ribbon";
constexpr char kCaptionPane[] = "CaptionBar";
// Device property whose presence gives the device category a bank field.
constexpr char16_t kBankSizeProperty[] = u"BankSize";
// The last id whose prompt names a device function.
constexpr int kLastPromptCommand = 32399;
// The framework's own save of the active document.
constexpr int kSaveCommand = 57603;

// A letter key is sent as its own character; any key not listed gives 0.
int KeyCodeOf(const Layout::Accelerator& accelerator) {
  switch (accelerator.key) {
    case Layout::Key::Letter: return accelerator.letter;
    case Layout::Key::Backspace: return WXK_BACK;
    case Layout::Key::Delete: return WXK_DELETE;
    case Layout::Key::Insert: return WXK_INSERT;
    case Layout::Key::F1: return WXK_F1;
    case Layout::Key::F6: return WXK_F6;
  }
  return 0;
}

// Flags are ORed one by one, so Ctrl with Shift gives wxACCEL_CTRL | wxACCEL_SHIFT.
int FlagsOf(const Layout::Accelerator& accelerator) {
  int flags = wxACCEL_NORMAL;
  if (accelerator.modifiers & Layout::kCtrl) flags |= wxACCEL_CTRL;
  if (accelerator.modifiers & Layout::kAlt) flags |= wxACCEL_ALT;
  if (accelerator.modifiers & Layout::kShift) flags |= wxACCEL_SHIFT;
  return flags;
}

// A bar of fixed height across the top, above the panes.
wxAuiPaneInfo TopBar(const char* name, int row, int height) {
  // Layer 2 lies outside the side panes on layer 0, so the bar spans the full width. The row puts
  // the ribbon (0) above the caption (1). Equal minimum and best heights hold the height the
  // content asked for.
  return wxAuiPaneInfo()
      .Name(name)
      .Top()
      .Layer(2)
      .Row(row)
      .CaptionVisible(false)
      .PaneBorder(false)
      .Gripper(false)
      .CloseButton(false)
      .Floatable(false)
      .Movable(false)
      .Resizable(false)
      .DockFixed()
      .MinSize(-1, height)
      .BestSize(-1, height);
}

// Name and caption are the same text, so a saved layout finds the pane by its caption.
wxAuiPaneInfo DockedPane(const char* caption, int size, const char* art) {
  return wxAuiPaneInfo()
      .Name(caption)
      .Caption(caption)
      .Icon(wxArtProvider::GetBitmap(art, wxART_MENU))
      .BestSize(size, size)
      .MinSize(size, size)
      .Floatable(true)
      .Gripper(true)
      .CloseButton(true)
      .PinButton(true)
      .Layer(0);
}

}  // namespace

CMainFrame::CMainFrame(wxDocManager* manager)
    : wxDocParentFrameAny(manager, nullptr, wxID_ANY, kTitle, wxDefaultPosition, wxSize(1024, 720)) {
  SetIcons(AppIcons());
  panes_.SetManagedWindow(this);
  panes_.SetFlags(wxAUI_MGR_DEFAULT | wxAUI_MGR_VENETIAN_BLINDS_HINT);
  // Tabs like a notebook: close button on the active tab, no icons, the
  // list of document windows at the right.
  GetNotebook()->SetWindowStyleFlag(wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS |
                                    wxAUI_NB_CLOSE_ON_ACTIVE_TAB | wxAUI_NB_WINDOWLIST_BUTTON | wxNO_BORDER);
  // The tab area is the centre pane, so it gets whatever space the docked panes leave.
  panes_.AddPane(GetClientWindow(), wxAuiPaneInfo().Name("Documents").CenterPane().PaneBorder(false));

  wxWindow* ribbonBar = BuildRibbon();
  // The height is read after the ribbon is built and realised, so the strip fits it.
  panes_.AddPane(ribbonBar, TopBar(kRibbonPane, 0, ribbonBar->GetBestSize().y));

  status_ = new CStatusBar(this);
  SetStatusBar(status_);
  // Help text given through DoGiveHelp lands in the prompt field.
  SetStatusBarPane(CStatusBar::kPromptField);

  caption_ = new CCaptionBar(this);
  panes_.AddPane(caption_, TopBar(kCaptionPane, 1, caption_->GetBestSize().y));

  output_ = new COutputWnd(this);
  panes_.AddPane(output_, DockedPane(COutputWnd::kCaption, 100, wxART_REPORT_VIEW).Bottom());
  properties_ = new CPropertiesWnd(this);
  panes_.AddPane(properties_, DockedPane(CPropertiesWnd::kCaption, 200, wxART_LIST_VIEW).Right());

  BindCommands();
  SetAccelerators();
  panes_.Update();
  // This first layout is the fallback that ApplyPaneLayout loads when a saved layout fails or
  // leaves the documents area too small.
  defaultPanes_ = panes_.SavePerspective();
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    // Placement is saved first; Skip then lets the normal close go on.
    SavePlacement();
    event.Skip();
  });
  // The pin on a docked pane's caption tucks the pane away on its edge, as
  // auto-hide panes do (the framework's own pin would float it; a pane still
  // floats when dragged by its caption). The manager sees its buttons' events
  // before the frame does.
  panes_.Bind(wxEVT_AUI_PANE_BUTTON, [this](wxAuiManagerEvent& event) {
    // Only the three known pane windows map to a command; every other pane keeps the framework's
    // handling.
    const int command = event.GetPane() ? CommandOfPane(event.GetPane()->window) : 0;
    if (event.GetButton() == wxAUI_BUTTON_PIN && command != 0)
      MinimizePane(command);
    else
      event.Skip();
  });
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
    event.Skip();
    if (!event.GetActive() || !placeWhenActive_) return;
    // The move is deferred so it runs after the window manager's own placement. The stored point
    // is then cleared, so the move happens only once.
    CallAfter([this, where = *placeWhenActive_] { Move(where); });
    placeWhenActive_.reset();
  });
  // Placement is restored last, when every pane exists, so the pane names in a saved layout can be
  // found.
  RestorePlacement();
}

CMainFrame::~CMainFrame() {
  // The keyboard handler goes before the windows it was given are torn down.
  keyboard_.reset();
  // Document windows still open go while the frame is whole: they reach
  // back into it as they go.
  while (GetNotebook() && GetNotebook()->GetPageCount() > 0) delete GetNotebook()->GetPage(0);
  // The manager lets go of the frame only after the document windows are gone.
  panes_.UnInit();
}

wxWindow* CMainFrame::BuildRibbon() {
  auto* top = new wxPanel(this);
  appButton_ = new wxBitmapButton(top, wxID_ANY, CRibbonImages::AppButton(), wxDefaultPosition,
                                  wxSize(Layout::kAppButtonSize, Layout::kAppButtonSize));
  appButton_->SetToolTip(ToWx(Layout::kAppButtonTooltip));
  // A nonzero int in the event asks the app menu to show its key tips.
  appButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { ShowAppMenu(event.GetInt() != 0); });

  auto* quick = new wxBoxSizer(wxHORIZONTAL);
  std::vector<wxWindow*> quickButtons;
  for (const Layout::MenuItem& item : Layout::QuickAccess()) {
    auto* button = new wxBitmapButton(top, wxID_ANY, CRibbonImages::Small(item.image), wxDefaultPosition, wxDefaultSize,
                                      wxBORDER_NONE);
    button->SetToolTip(ToWx(item.text));
    // Each button keeps its own command id, so a click sends that command.
    button->Bind(wxEVT_BUTTON, [this, id = item.id](wxCommandEvent&) { SendCommand(id); });
    quick->Add(button, 0, wxALL, 1);
    quickButtons.push_back(button);
  }
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(appButton_, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 2);
  left->Add(quick, 0, wxALIGN_CENTER_HORIZONTAL);

  ribbon_ = new CRibbonBar(top,
                           wxRIBBON_BAR_FLOW_HORIZONTAL | wxRIBBON_BAR_SHOW_PAGE_LABELS |
                               wxRIBBON_BAR_SHOW_PANEL_EXT_BUTTONS | wxRIBBON_BAR_SHOW_HELP_BUTTON,
                           [this] { ShowHelpMenu(); });
  // Categories are added before Realize lays them out; the home tab is then made active.
  for (const Layout::Category& category : Layout::StartCategories()) CRibbonBuilder::AddCategory(ribbon_, category);
  ribbon_->Realize();
  ActivateHome();
  // Paints of the ribbon are the moment a closed device's category goes.
  ribbon_->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
    event.Skip();
    // RemoveCategoryIfDue runs after the paint returns and checks the flag again.
    if (flags_.RemovalDue()) CallAfter(&CMainFrame::RemoveCategoryIfDue);
  });

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(left, 0, wxEXPAND);
  row->Add(ribbon_, 1, wxEXPAND);
  top->SetSizerAndFit(row);
  // The keyboard handler gets callbacks for the help menu and for asking whether a command is
  // enabled; this frame answers both.
  keyboard_ = std::make_unique<CRibbonKeyboard>(CRibbonKeyboard::Parts{this, ribbon_, appButton_, quickButtons,
                                                                       [this] { ShowHelpMenu(); },
                                                                       [this](int id) { return CommandEnabled(id); }});
  return top;
}

void CMainFrame::BindCommands() {
  Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, [this](wxRibbonButtonBarEvent& event) {
    auto* bar = dynamic_cast<CRibbonButtonBar*>(event.GetBar());
    // A bar of the program's own type maps its button id to a command; on any other bar the id is
    // taken as the command.
    SendCommand(bar ? bar->CommandOf(event.GetId()) : event.GetId());
  });
  Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, [](wxRibbonButtonBarEvent& event) {
    auto* bar = dynamic_cast<CRibbonButtonBar*>(event.GetBar());
    if (!bar) return;
    // Only a button whose layout item has a menu pops one up. The menu is freed when the handler
    // returns.
    for (const CRibbonButtonBar::Button& button : bar->Buttons()) {
      if (button.id != event.GetId() || button.item.menu.empty()) continue;
      std::unique_ptr<wxMenu> menu(CRibbonBuilder::MakeMenu(button.item.menu));
      bar->PopupMenu(menu.get(), bar->GetItemRect(button.id).GetBottomLeft());
      return;
    }
  });
  Bind(wxEVT_RIBBONBAR_HELP_CLICK, [this](wxRibbonBarEvent&) { SendCommand(Layout::kHelpTopicsCommand); });

  Bind(
      wxEVT_MENU, [this](wxCommandEvent& event) { SendCommand(CRibbonBuilder::CommandOfMenuId(event.GetId())); },
      CRibbonBuilder::kFirstMappedMenuId, CRibbonBuilder::kLastMappedMenuId);
  // Menu items ask whoever owns their command whether they are enabled.
  Bind(
      wxEVT_UPDATE_UI,
      [this](wxUpdateUIEvent& event) {
        // The query carries the command's id, so that command's own update handlers answer for the
        // menu item. Only what they actually set is copied back.
        wxUpdateUIEvent query(CRibbonBuilder::CommandOfMenuId(event.GetId()));
        query.SetEventObject(event.GetEventObject());
        ProcessWindowEvent(query);
        if (query.GetSetEnabled()) event.Enable(query.GetEnabled());
        if (query.GetSetChecked()) event.Check(query.GetChecked());
        if (query.GetSetText()) event.SetText(query.GetText());
      },
      CRibbonBuilder::kFirstMappedMenuId, CRibbonBuilder::kLastMappedMenuId);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { ShowWindowsDialog(); }, Layout::kWindowsCommand);
  // Each pane command toggles from a menu or a ribbon check box, and its check mark shows whether
  // the pane is visible.
  for (const int command : {Layout::kOutputCommand, Layout::kPropertiesCommand, Layout::kCaptionCommand}) {
    Bind(
        wxEVT_MENU, [this, command](wxCommandEvent&) { TogglePane(command); }, command);
    Bind(
        wxEVT_CHECKBOX, [this, command](wxCommandEvent&) { TogglePane(command); }, command);
    Bind(
        wxEVT_UPDATE_UI, [this, command](wxUpdateUIEvent& event) { event.Check(IsPaneShown(command)); }, command);
  }
  caption_->Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // The caption's close button only hides the pane; it never shows it again.
        if (IsPaneShown(Layout::kCaptionCommand)) TogglePane(Layout::kCaptionCommand);
      },
      wxID_CLOSE);

  // Both link commands open the same site address, taken from the layout.
  const wxString site = ToWx(Layout::MakerLink().target);
  for (const int command : {Layout::kStatusLinkCommand, Layout::kMenuLinkCommand}) {
    Bind(
        wxEVT_MENU, [this, site](wxCommandEvent&) { OpenLink(site); }, command);
  }
  // The link control would open its address by itself; it goes the command's way.
  status_->Link()->Bind(wxEVT_HYPERLINK, [this](wxHyperlinkEvent&) { SendCommand(Layout::kStatusLinkCommand); });

  for (const int command : {Layout::kHelpTopicsCommand, Layout::kHelpIndexCommand, Layout::kHelpCommand}) {
    // All three help commands open the local help guide as a file URL.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OpenLink(HelpAddress()); }, command);
  }
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { wxContextHelp help(this); }, Layout::kContextHelpCommand);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { SendCommand(wxID_SAVE); }, kSaveCommand);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, Layout::kExitCommand);

  // Prompts of highlighted menu items go to the status bar's prompt pane.
  Bind(wxEVT_MENU_HIGHLIGHT, [this](wxMenuEvent& event) {
    // Only the text before the first newline goes to the status bar. An empty prompt clears the
    // help text.
    const wxString prompt = MessagePrompt(CRibbonBuilder::CommandOfMenuId(event.GetMenuId())).BeforeFirst('\n');
    DoGiveHelp(prompt, !prompt.empty());
  });
  Bind(wxEVT_MENU_CLOSE, [this](wxMenuEvent& event) {
    DoGiveHelp(wxEmptyString, false);
    event.Skip();
  });

  // Enable rules of the commands the table decides; the rest are left to
  // their owners.
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) {
    // The table gives a value only for the commands it covers; Skip leaves every other id to the
    // handlers after this one.
    const std::optional<bool> enabled = commands::Enabled(event.GetId(), flags_.m_bDeviceLoaded, flags_.m_bPatternOpen);
    if (enabled)
      event.Enable(*enabled);
    else
      event.Skip();
  });

  // The operation fields: Enter, clicks and the slider reach the field logic,
  // which also runs its pass whenever the program becomes idle.
  Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent& event) {
    // Enter in an edit field commits that field; any other Enter goes on.
    const int id = CommandOfSender(event);
    if (COperationFields::IsEditField(id))
      fields_.Commit(id);
    else
      event.Skip();
  });
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
    const int id = CommandOfSender(event);
    if (COperationFields::IsCheckBox(id))
      fields_.Click(id);
    else
      event.Skip();
  });
  Bind(wxEVT_SLIDER, [this](wxCommandEvent& event) {
    auto* slider = dynamic_cast<wxSlider*>(event.GetEventObject());
    // Only the Vcc slider reports its moves to the fields.
    if (slider && CommandOfSender(event) == cmd::kVccSlider)
      fields_.SliderMoved(slider->GetValue());
    else
      event.Skip();
  });
  Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
    // Each idle pass brings the fields and the title up to date. Skip lets other idle handlers run
    // too.
    event.Skip();
    UpdateFields();
    UpdateTitle();
  });
  // This binds only the fields in the start categories; BuildDeviceFunctions binds those of the
  // device category.
  BindFieldFocus(ribbon_);
}

wxRibbonBar* CMainFrame::Ribbon() const { return ribbon_; }

void CMainFrame::UpdateTitle() {
  const wxAuiMDIChildFrame* child = GetActiveChild();
  // With an active child titled X the title reads kTitle, then " - ", then X; with no child, or an
  // empty title, it is kTitle alone.
  const wxString title =
      child && !child->GetTitle().empty() ? wxString(kTitle) + " - " + child->GetTitle() : wxString(kTitle);
  // The title is set only when it differs, since this runs on every idle pass.
  if (GetTitle() != title) SetTitle(title);
}

int CMainFrame::CommandOfSender(const wxEvent& event) {
  auto* sender = dynamic_cast<wxWindow*>(event.GetEventObject());
  // An event whose source is not a window gives 0.
  return sender ? CRibbonBuilder::CommandOf(sender) : 0;
}

void CMainFrame::BindFieldFocus(wxWindow* root) {
  for (const int id : {cmd::kDeviceStart, cmd::kBlockSize, cmd::kBufferStart, cmd::kFillStart, cmd::kFillSize,
                       cmd::kFillValue, cmd::kBank}) {
    // A field missing from this part of the ribbon is skipped. Losing focus commits the field,
    // just as Enter does.
    if (wxWindow* field = CRibbonBuilder::FindControl(root, id)) {
      field->Bind(wxEVT_KILL_FOCUS, [this, id](wxFocusEvent& event) {
        event.Skip();
        fields_.Commit(id);
      });
    }
  }
}

void CMainFrame::UpdateFields() {
  // The pass is skipped while the frame is being deleted.
  if (IsBeingDeleted()) return;
  fields_.UpdatePass(flags_.m_bDeviceLoaded);
}

// Only the categories still in the bar: a removed one waits for the next idle
// time to be destroyed, its controls with it.
wxWindow* CMainFrame::Control(int id) const {
  if (!ribbon_) return nullptr;
  // Pages are searched in order and the first match wins, so an id shared by two categories gives
  // the control on the earlier page.
  for (std::size_t i = 0; i < ribbon_->GetPageCount(); ++i) {
    if (wxWindow* found = CRibbonBuilder::FindControl(ribbon_->GetPage(i), id)) return found;
  }
  return nullptr;
}

bool CMainFrame::HasField(int id) const { return Control(id) != nullptr; }

std::u16string CMainFrame::FieldText(int id) const {
  auto* edit = dynamic_cast<wxTextCtrl*>(Control(id));
  // Anything other than a text control reads as empty text.
  return edit ? FromWx(edit->GetValue()) : std::u16string();
}

void CMainFrame::SetFieldText(int id, const std::u16string& text) {
  wxWindow* control = Control(id);
  if (auto* edit = dynamic_cast<wxTextCtrl*>(control)) {
    // ChangeValue sets the text without sending a text event, so writing a field does not look
    // like an edit.
    edit->ChangeValue(ToWx(text));
  } else if (auto* label = dynamic_cast<wxStaticText*>(control)) {
    label->SetLabelText(ToWx(text));
    // New label text may change the label's width, so its parent lays out again.
    label->GetParent()->Layout();
    label->Refresh();
  }
}

void CMainFrame::EnableField(int id, bool enabled) {
  wxWindow* control = Control(id);
  // Enable is called only on a change, so repeated idle passes do nothing to a control that is
  // already in that state.
  if (control && control->IsThisEnabled() != enabled) control->Enable(enabled);
}

void CMainFrame::CheckField(int id, bool checked) {
  auto* box = dynamic_cast<wxCheckBox*>(Control(id));
  if (box && box->GetValue() != checked) box->SetValue(checked);
}

void CMainFrame::SetSlider(int id, int minimum, int maximum, int position) {
  auto* slider = dynamic_cast<wxSlider*>(Control(id));
  if (!slider) return;
  // A description may give its limits the wrong way round.
  slider->SetRange(std::min(minimum, maximum), std::max(minimum, maximum));
  slider->SetValue(position);
  slider->Refresh();
}

void CMainFrame::SetAccelerators() {
  std::vector<wxAcceleratorEntry> entries;
  for (const Layout::Accelerator& accelerator : Layout::Accelerators()) {
    entries.emplace_back(FlagsOf(accelerator), KeyCodeOf(accelerator), accelerator.id);
  }
  // The new table replaces any earlier one. Each entry sends its command id as a menu event.
  SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
}

void CMainFrame::SendCommand(int id) {
  wxCommandEvent command(wxEVT_MENU, id);
  command.SetEventObject(this);
  // The event runs through the frame's handler chain, as a menu click would.
  ProcessWindowEvent(command);
}

// A command that no handler rules on counts as enabled.
bool CMainFrame::CommandEnabled(int id) { return CommandState(*this, id).value_or(true); }

void CMainFrame::ShowAppMenu(bool keyTips) {
  CAppMenu menu(this, FileHistory(), [this](int id) { return CommandEnabled(id); });
  const int command = menu.Choose(appButton_, keyTips);
  // wxID_CANCEL means nothing was chosen; any other id is run as a command.
  if (command != wxID_CANCEL) SendCommand(command);
}

void CMainFrame::ShowHelpMenu() {
  CDropDownMenu menu(this, Layout::HelpMenu());
  const wxRect help = ribbon_->HelpButtonRect();
  // The help button's rectangle is in ribbon coordinates. It is moved to screen coordinates
  // because Choose compares it with the frame's screen rectangle.
  const wxRect anchor(ribbon_->ClientToScreen(help.GetPosition()), help.GetSize());
  const int command = menu.Choose(anchor, GetScreenRect());
  if (command != wxID_CANCEL) SendCommand(command);
}

void CMainFrame::ShowWindowsDialog() {
  CWindowsDialog dialog(this);
  dialog.ShowModal();
}

wxFileHistory& CMainFrame::FileHistory() {
  // The document manager's history is used when there is one; otherwise the frame's own history is
  // used.
  if (wxDocManager* manager = GetDocumentManager(); manager && manager->GetFileHistory()) {
    return *manager->GetFileHistory();
  }
  return history_;
}

wxString CMainFrame::HelpAddress() {
  return wxFileName::FileNameToURL(wxFileName(ToWx(Host().ProgramFolder() + folders::kHelpGuide)));
}

void CMainFrame::OpenLink(const wxString& address) {
  if (address.empty()) return;
  // A link opener, when one is set, takes the place of the default browser.
  if (linkOpener_)
    linkOpener_(address);
  else
    wxLaunchDefaultBrowser(address);
}

// Any id other than the three pane commands gives null, so callers check IsOk on the pane they
// look up.
wxWindow* CMainFrame::PaneWindow(int command) const {
  switch (command) {
    case Layout::kOutputCommand: return output_;
    case Layout::kPropertiesCommand: return properties_;
    case Layout::kCaptionCommand: return caption_;
    default: return nullptr;
  }
}

bool CMainFrame::IsPaneShown(int command) {
  wxAuiPaneInfo& pane = panes_.GetPane(PaneWindow(command));
  return pane.IsOk() && pane.IsShown();
}

int CMainFrame::CommandOfPane(const wxWindow* window) const {
  for (const int command : {Layout::kOutputCommand, Layout::kPropertiesCommand, Layout::kCaptionCommand}) {
    if (window && PaneWindow(command) == window) return command;
  }
  return 0;
}

void CMainFrame::TogglePane(int command) {
  wxAuiPaneInfo& pane = panes_.GetPane(PaneWindow(command));
  if (!pane.IsOk()) return;
  // A pane tucked on an edge is brought back first. Only a pane not on an edge has its shown state
  // flipped.
  if (!edges_.Restore(pane.window)) pane.Show(!pane.IsShown());
  panes_.Update();
}

void CMainFrame::MinimizePane(int command) {
  wxAuiPaneInfo& pane = panes_.GetPane(PaneWindow(command));
  // The caption strip never goes to an edge.
  if (!pane.IsOk() || command == Layout::kCaptionCommand) return;
  edges_.Minimize(pane, command);
  panes_.Update();
}

wxString CMainFrame::MessagePrompt(int id) const {
  // Ids in this range take their prompt from the current device's function. With no device, or no
  // function for the id, the prompt is empty.
  if (id >= CDeviceHandlers::kFirstCommand && id <= kLastPromptCommand) {
    const CDeviceDocument* device = Host().CurrentDevice();
    const CDeviceFunction* function = device ? device->FunctionForCommand(id) : nullptr;
    if (!function) return wxEmptyString;
    // The description is given twice with a newline between; the menu highlight shows only the
    // part before the newline.
    return ToWx(function->description) + "\n" + ToWx(function->description);
  }
  return ToWx(Layout::CommandText(id));
}

MsgAnswer CMainFrame::MessageBox(const std::u16string& text, MsgIcon icon, MsgButtons buttons) {
  return CMessageBoxes::Show(this, CMessageBoxes::kTitle, text, icon, buttons);
}

// The system's error texts of the handler plug-ins come up over no window.
MsgAnswer CMainFrame::TitledMessageBox(const std::u16string& title, const std::u16string& text, MsgIcon icon,
                                       MsgButtons buttons) {
  return CMessageBoxes::Show(nullptr, title, text, icon, buttons);
}

void CMainFrame::LogLine(const std::u16string& text) { output_->AppendLine(ToWx(text)); }

void CMainFrame::SetProgress(const std::u16string& text, int position) { status_->SetProgress(ToWx(text), position); }

void CMainFrame::SetCaption(const std::u16string& text) { caption_->SetText(ToWx(text)); }

void CMainFrame::WaitCursor(bool on) {
  if (on)
    wxBeginBusyCursor();
  else if (wxIsBusy())
    wxEndBusyCursor();
}

void CMainFrame::RestorePlacement() {
  const CSettingsStore* store = Host().Settings();
  if (!store) return;
  std::vector<CWindowPlacement::Rect> screens;
  // Load gets the client area of every display attached now.
  for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
    const wxRect area = wxDisplay(i).GetClientArea();
    screens.push_back({area.x, area.y, area.width, area.height});
  }
  const std::optional<CWindowPlacement> placement = CWindowPlacement::Load(*store, screens);
  if (!placement) return;
  if (const std::optional<CWindowPlacement::Rect> rect = placement->rect) {
    SetSize(rect->x, rect->y, rect->width, rect->height);
    // Window managers may place a new window where they like; once one
    // has placed it and made it active, it goes where it was.
    if (!placement->maximized) placeWhenActive_ = wxPoint(rect->x, rect->y);
  }
  if (!placement->panes.empty()) ApplyPaneLayout(ToWx(placement->panes));
  for (const std::u16string& name : placement->minimized) {
    wxAuiPaneInfo& pane = panes_.GetPane(ToWx(name));
    // Each pane saved as tucked on an edge is tucked again, found by its name; a name that matches
    // no known pane is skipped.
    if (const int command = pane.IsOk() ? CommandOfPane(pane.window) : 0) MinimizePane(command);
  }
  if (placement->maximized) Maximize();
}

void CMainFrame::SavePlacement() {
  CSettingsStore* store = Host().Settings();
  if (!store) return;
  CWindowPlacement placement;
  placement.maximized = IsMaximized();
  // A maximized or minimized frame saves no rectangle, because its current one is not its normal
  // size.
  if (!IsMaximized() && !IsIconized()) {
    const wxRect rect = GetRect();
    placement.rect = CWindowPlacement::Rect{rect.x, rect.y, rect.width, rect.height};
  }
  placement.panes = FromWx(panes_.SavePerspective());
  for (const wxString& name : edges_.Minimized()) placement.minimized.push_back(FromWx(name));
  placement.Save(*store);
}

bool CMainFrame::ApplyPaneLayout(const wxString& layout) {
  // The bars across the top and the documents are no part of a layout a
  // person makes: they stay as built whatever the text says.
  const wxAuiPaneInfo ribbon = panes_.GetPane(kRibbonPane);
  const wxAuiPaneInfo caption = panes_.GetPane(kCaptionPane);
  const wxAuiPaneInfo documents = panes_.GetPane(GetClientWindow());
  // Loading a layout overwrites these panes' settings. This puts back the copies taken before the
  // load, but keeps the caption's shown state from the loaded layout.
  const auto keepFixed = [&] {
    panes_.GetPane(kRibbonPane).SafeSet(ribbon);
    wxAuiPaneInfo& captionNow = panes_.GetPane(kCaptionPane);
    const bool captionShown = captionNow.IsShown();
    captionNow.SafeSet(caption);
    captionNow.Show(captionShown);
    panes_.GetPane(GetClientWindow()).SafeSet(documents);
    // Which panes sit on an edge is saved apart from the layout.
    edges_.Forget();
    // A pane left floating on a screen that is gone comes back docked.
    wxAuiPaneInfoArray& all = panes_.GetAllPanes();
    for (std::size_t i = 0; i < all.GetCount(); ++i) {
      if (all[i].IsFloating() && wxDisplay::GetFromPoint(all[i].floating_pos) == wxNOT_FOUND) all[i].Dock();
    }
  };
  // Passing false defers the update. The loaded layout is kept only if the documents area is still
  // large enough after Update; otherwise the default from construction is loaded and false is
  // returned.
  if (panes_.LoadPerspective(layout, false)) {
    keepFixed();
    panes_.Update();
    if (PaneLayoutUsable()) return true;
  }
  panes_.LoadPerspective(defaultPanes_, false);
  keepFixed();
  panes_.Update();
  return false;
}

bool CMainFrame::PaneLayoutUsable() const {
  constexpr int kMinDocumentsWidth = 200;
  constexpr int kMinDocumentsHeight = 100;
  const wxSize documents = GetClientWindow()->GetSize();
  // Example: a documents area of 180 by 400 fails the 200-pixel width test.
  return documents.x >= kMinDocumentsWidth && documents.y >= kMinDocumentsHeight;
}

void CMainFrame::SetPatternOpen(bool open) {
  flags_.m_bPatternOpen = open;
  RefreshRibbon();
}

void CMainFrame::SetDeviceMode(bool deviceLoaded, bool removeDeviceCategory) {
  flags_.m_bDeviceLoaded = deviceLoaded;
  // RemovalDue reads this request at the next ribbon paint.
  flags_.m_bRemoveDeviceCategory = removeDeviceCategory;
  RefreshRibbon();
}

bool CMainFrame::DropDeviceCategory() {
  std::size_t position = 0;
  if (!CRibbonBuilder::FindCategory(ribbon_, Layout::kDeviceTag, &position)) return false;
  // The ribbon is stale until Realize. Home is made active because the deleted page may have been
  // the active one.
  ribbon_->DeletePage(position);
  ribbon_->Realize();
  ActivateHome();
  return true;
}

void CMainFrame::RemoveDeviceCategory() {
  // Without the category the ribbon stays as it was laid out.
  if (DropDeviceCategory()) RefreshRibbon();
}

void CMainFrame::RemoveCategoryIfDue() {
  if (!flags_.RemovalDue()) return;
  // Without the category the request stays for the next paint.
  if (!DropDeviceCategory()) return;
  RefreshRibbon();
  flags_.m_bRemoveDeviceCategory = false;
}

void CMainFrame::BuildDeviceFunctions(const std::vector<CDeviceHandler*>& bound) {
  const CDeviceDocument* device = Host().CurrentDevice();
  if (!device) return;
  // One category at a time, whatever the caller did before.
  std::size_t position = 0;
  if (CRibbonBuilder::FindCategory(ribbon_, Layout::kDeviceTag, &position)) ribbon_->DeletePage(position);

  // The device category gets its bank field only when the device has the BankSize property.
  const bool withBank = device->Properties().Find(kBankSizeProperty) != nullptr;
  const CDeviceButtonPlan plan(bound);
  for (const std::u16string& message : plan.Messages()) Host().Message(message);
  std::vector<CRibbonBuilder::ExtraButton> buttons;
  for (const CDeviceButtonPlan::Button& button : plan.Buttons()) {
    // Contact buttons go to the contact panel; every other place goes to the main operations
    // panel.
    const std::size_t panel =
        button.place == CDeviceButtonPlan::Place::Contact ? Layout::kContactPanel : Layout::kMainOperationsPanel;
    buttons.push_back({panel, button.id, ToWx(button.text), button.image, ToWx(button.description)});
  }
  CRibbonCategory* category = CRibbonBuilder::AddCategory(ribbon_, Layout::DeviceCategory(withBank), buttons);
  // Ids past the last one the application runs have no command behind them.
  for (const CDeviceButtonPlan::Button& button : plan.Buttons()) {
    if (!CDeviceHandlers::IsDeviceCommand(button.id)) CRibbonBuilder::EnableButton(category, button.id, false);
  }
  // The new category's fields also commit when they lose focus.
  BindFieldFocus(category);
  if (plan.ResetFields()) fields_.Reset();
  // Laying the ribbon out once, with the new category active, is enough.
  ribbon_->SetActivePage(category);
  RefreshRibbon();
}

void CMainFrame::ActivateHome() {
  if (CRibbonCategory* home = CRibbonBuilder::FindCategory(ribbon_, Layout::kHomeTag)) ribbon_->SetActivePage(home);
}

void CMainFrame::RefreshRibbon() {
  ribbon_->Realize();
  // A category with taller fields makes the whole bar taller.
  wxWindow* top = ribbon_->GetParent();
  top->Layout();
  wxAuiPaneInfo& pane = panes_.GetPane(top);
  const int height = top->GetBestSize().y;
  // Heights are reset, and the manager updated, only when the strip's needed height has changed.
  if (pane.IsOk() && pane.min_size.y != height) {
    pane.MinSize(-1, height).BestSize(-1, height);
    panes_.Update();
  }
  ribbon_->Update();
  ribbon_->Refresh(true);
}
