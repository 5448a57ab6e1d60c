#pragma once

#include <wx/aui/framemanager.h>
#include <wx/aui/tabmdi.h>
#include <wx/bmpbuttn.h>
#include <wx/docview.h>
#include <wx/filehistory.h>
#include <wx/ribbon/bar.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/commands/OperationFields.h"
#include "app/ports/FieldPort.h"
#include "app/ports/MainWindow.h"
#include "app/ports/UserInteraction.h"
#include "ui/PaneEdges.h"
#include "ui/RibbonFlags.h"

class CCaptionBar;
class COutputWnd;
class CPropertiesWnd;
class CRibbonBar;
class CRibbonKeyboard;
class CStatusBar;

/// The main window: a document parent frame whose document windows are tabs,
/// with the ribbon on top, the caption bar under it, the output pane at the
/// bottom and the properties pane on the right. It is also the program's
/// user-interaction port and ribbon port, and it lends its operation fields
/// to the field logic.
class CMainFrame : public wxDocParentFrameAny<wxAuiMDIParentFrame>,
                   public CUserInteraction,
                   public CMainWindow,
                   public CFieldPort {
 public:
  static constexpr char kTitle[] = "Calvex";
  static constexpr int kRecentFileCount = 4;

  /// Without a document manager the frame still works, with no documents.
  explicit CMainFrame(wxDocManager* manager = nullptr);
  ~CMainFrame() override;

  MsgAnswer MessageBox(const std::u16string& text, MsgIcon icon, MsgButtons buttons) override;
  MsgAnswer TitledMessageBox(const std::u16string& title, const std::u16string& text, MsgIcon icon,
                             MsgButtons buttons) override;
  void LogLine(const std::u16string& text) override;
  void SetProgress(const std::u16string& text, int position) override;
  void SetCaption(const std::u16string& text) override;
  void WaitCursor(bool on) override;
  /// Plug-ins may open their dialogs over this window.
  bool HasDesktopWindow() const override { return true; }

  void RemoveDeviceCategory() override;
  void SetDeviceMode(bool deviceLoaded, bool removeDeviceCategory) override;
  void BuildDeviceFunctions(const std::vector<CDeviceHandler*>& bound) override;

  bool HasField(int id) const override;
  std::u16string FieldText(int id) const override;
  void SetFieldText(int id, const std::u16string& text) override;
  void EnableField(int id, bool enabled) override;
  void CheckField(int id, bool checked) override;
  void SetSlider(int id, int minimum, int maximum, int position) override;

  /// Pattern documents report here whether one of them is open.
  void SetPatternOpen(bool open);
  const CRibbonFlags& Flags() const { return flags_; }

  /// The prompt and tooltip of a command, "prompt\ntooltip": a device
  /// function's description twice, else the command's own string; empty
  /// when it has none.
  wxString MessagePrompt(int id) const;

  /// The recent-files list of the application menu: the document manager's
  /// when it keeps one, else the frame's own four entries.
  wxFileHistory& FileHistory();
  /// Whether the command is enabled now, as its owner answers.
  bool CommandEnabled(int id);

  /// Opens a web address; the system's browser unless a test replaces it.
  void SetLinkOpener(std::function<void(const wxString&)> opener) { linkOpener_ = std::move(opener); }
  /// An empty address does nothing.
  void OpenLink(const wxString& address);
  /// The file address of the user guide in the program folder, which the
  /// Help commands open.
  static wxString HelpAddress();

  /// Shown state of the pane a view command (149, 150, 221) toggles.
  bool IsPaneShown(int command);
  /// Shows a hidden pane, hides a shown one and brings a minimised one back.
  void TogglePane(int command);
  /// Hides the output or properties pane behind a button on its edge.
  void MinimizePane(int command);
  bool IsPaneMinimized(int command) const { return edges_.IsMinimized(PaneWindow(command)); }
  const CPaneEdges& Edges() const { return edges_; }

  /// Puts the window and its panes where the settings say they were at the
  /// last end; what is missing or unusable there keeps its default.
  void RestorePlacement();
  /// Writes the window's place and the panes' layout to the settings.
  void SavePlacement();
  /// Lays the panes out as the framework's layout text says; false, with
  /// the default layout back, when the text is not one or would leave the
  /// window unusable.
  bool ApplyPaneLayout(const wxString& layout);

  wxRibbonBar* Ribbon() const;
  CRibbonKeyboard& Keyboard() { return *keyboard_; }
  wxBitmapButton* AppButton() const { return appButton_; }
  CStatusBar* Status() const { return status_; }
  CCaptionBar* CaptionBar() const { return caption_; }
  COutputWnd* OutputPane() const { return output_; }
  CPropertiesWnd* PropertiesPane() const { return properties_; }
  wxAuiManager& Panes() { return panes_; }

 private:
  wxWindow* BuildRibbon();
  void BindCommands();
  void SetAccelerators();
  /// Sends a command on the usual route: documents, this frame, the application.
  void SendCommand(int id);
  /// From the keyboard the menu shows its key tips.
  void ShowAppMenu(bool keyTips);
  void ShowHelpMenu();
  void ShowWindowsDialog();
  /// Recomputes the ribbon's layout and repaints it.
  void RefreshRibbon();
  void ActivateHome();
  /// Deletes the Device Functions category and shows Home; false without one.
  bool DropDeviceCategory();
  /// The deferred removal, run after a paint of the ribbon.
  void RemoveCategoryIfDue();
  wxWindow* PaneWindow(int command) const;
  /// The view command of a pane's window; 0 for others.
  int CommandOfPane(const wxWindow* window) const;
  /// The ribbon control of a command, or none.
  wxWindow* Control(int id) const;
  /// The command of the ribbon control an event comes from; 0 for others.
  static int CommandOfSender(const wxEvent& event);
  /// The idle-time pass over the operation fields.
  void UpdateFields();
  /// "Calvex - <title>" while a document window is active, else "Calvex".
  void UpdateTitle();
  /// The edit fields under root commit when they lose the keyboard focus.
  void BindFieldFocus(wxWindow* root);
  /// True when the documents have room.
  bool PaneLayoutUsable() const;

  wxAuiManager panes_;
  CPaneEdges edges_{panes_};
  CRibbonBar* ribbon_ = nullptr;
  wxBitmapButton* appButton_ = nullptr;
  CStatusBar* status_ = nullptr;
  COutputWnd* output_ = nullptr;
  CPropertiesWnd* properties_ = nullptr;
  CCaptionBar* caption_ = nullptr;
  CRibbonFlags flags_;
  wxFileHistory history_{kRecentFileCount};
  std::function<void(const wxString&)> linkOpener_;
  COperationFields fields_{*this};
  std::unique_ptr<CRibbonKeyboard> keyboard_;
  /// The panes' layout as built, for a saved one that does not work.
  wxString defaultPanes_;
  /// Where the window goes the first time it is active.
  std::optional<wxPoint> placeWhenActive_;
};
