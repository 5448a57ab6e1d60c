#pragma once

#include <wx/aui/framemanager.h>
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

#include "app/UserInteraction.h"

class COutputWnd;

/// The main window: a document parent frame whose document windows are tabs.
/// It is also the program's user-interaction port: the core reaches the
/// output pane, the status bar and message boxes through it.
class CMainFrame : public wxDocParentFrameAny<wxAuiMDIParentFrame>, public CUserInteraction {
public:
  static constexpr char16_t kMessageTitle[] = u"Calvex 3.2";

  /// Without a document manager the frame still works, with no documents.
  explicit CMainFrame(wxDocManager* manager = nullptr);
  ~CMainFrame() override;

  MsgAnswer MessageBox(const std::u16string& text, MsgIcon icon, MsgButtons buttons) override;
  void LogLine(const std::u16string& text) override;
  void SetProgress(const std::u16string& text, int position) override;
  void SetCaption(const std::u16string& text) override;
  void WaitCursor(bool on) override;

  COutputWnd* OutputPane() const { return output_; }
  wxAuiManager& Panes() { return panes_; }

private:
  wxAuiManager panes_;
  COutputWnd* output_;
};
