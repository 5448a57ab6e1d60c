// One run of the desktop program: the document manager and its three
// document types, the main frame, start-up, the commands the application
// carries and the saved documents at the end. The application object owns
// one; the GUI tests make their own.
#pragma once

#include <wx/event.h>
#include <wx/eventfilter.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/commands/CommandHints.h"
#include "app/commands/CommandIds.h"
#include "app/ports/FilePrompt.h"
#include "app/documents/OpenPrompt.h"
#include "app/ports/SettingsStore.h"
#include "app/startup/Startup.h"
#include "app/startup/StartupSteps.h"

class CDocTemplate;
class CMainFrame;
class wxConfigBase;
class wxDocManager;
class wxDocument;

class CAppSession : public wxEvtHandler, public wxEventFilter, public CStartupSteps {
 public:
  static constexpr char16_t kImproperArgument[] = u"Encountered an improper argument.";

  /// settings, prompt and history (where the recent files are kept, if
  /// anywhere) must outlive the session, and the session the frame's windows
  /// (delete it after the pending windows are gone).
  CAppSession(CSettingsStore& settings, CFilePrompt& prompt, wxConfigBase* history = nullptr);
  ~CAppSession() override;
  CAppSession(const CAppSession&) = delete;
  CAppSession& operator=(const CAppSession&) = delete;

  /// Start-up against the box the options name; `pause` waits before the
  /// box is looked for.
  CStartup::Result Start(const CStartupOptions& options, std::unique_ptr<CUsbDriver> driver,
                         std::function<void(int)> pause);

  /// The main frame once created; it is destroyed by closing it.
  CMainFrame* Frame() const { return frame_; }
  wxDocManager* Manager() const { return manager_.get(); }
  const COpenPrompt* Prompt() const { return openPrompt_.get(); }
  /// The first open document of that type, or none.
  wxDocument* FirstDocument(CDocument::Type type) const;

  /// Runs one of the commands the application carries, as a click would.
  void RunCommand(int id);

  /// Sees the main frame's close request before the frame closes the
  /// documents, and keeps the list of open files.
  int FilterEvent(wxEvent& event) override;

  bool RegisterDocumentTypes() override;
  bool CreateMainFrame() override;
  bool OpenDocument(CDocument::Type type, const std::u16string& path) override;
  void PromptAndOpen(CDocument::Type type) override;
  void ShowMainWindow() override;

 private:
  CDocTemplate* TemplateOf(CDocument::Type type) const;
  void OnCommand(wxCommandEvent& event);
  void SaveWorkspace();
  void SaveFirst(CDocument::Type type, bool askName);
  void SaveDutAsHex();
  /// True when the function ran.
  bool RunDeviceFunction(int id);
  /// The command's next hint in the caption bar, if it has one.
  void ShowHint(int id);
  void NewWindow();
  void DetachFrame();

  CSettingsStore& settings_;
  CFilePrompt& prompt_;
  wxConfigBase* history_;
  std::unique_ptr<COpenPrompt> openPrompt_;
  std::unique_ptr<wxDocManager> manager_;
  std::vector<CDocTemplate*> templates_;
  CMainFrame* frame_ = nullptr;
  CCommandHints hints_;
};
