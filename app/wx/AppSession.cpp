/*
 * Implements the CStartupSteps port with wx doc/view. RegisterDocumentTypes builds the open
 * prompt, the document manager and one CDocTemplate per type, and CreateMainFrame makes the frame
 * and binds its menu, destroy and drop events back to the session. Start runs CStartup against
 * these steps. Menu commands reach OnCommand, are checked against the frame's flags, and go
 * through RunCommand to device functions or buffer operations, followed by a caption hint. As an
 * event filter, the session sees the frame's close request first and saves the workspace.
 * templates_ and frame_ are plain pointers that DetachFrame prunes.
 */
#include "app/wx/AppSession.h"

#include <wx/config.h>
#include <wx/docview.h>

#include "app/commands/CommandStates.h"
#include "app/documents/Workspace.h"
#include "app/host/DeviceHandlers.h"
#include "app/host/Host.h"
#include "app/startup/FolderSettings.h"
#include "app/wx/DocManager.h"
#include "app/wx/DocTemplate.h"
#include "box/UsbDriver.h"
#include "device/DeviceDocument.h"
#include "patterns/BufferOperations.h"
#include "ui/AboutDlg.h"
#include "ui/BinDoc.h"
#include "ui/CalvexDoc.h"
#include "ui/HexDoc.h"
#include "ui/MainFrame.h"
#include "ui/WxText.h"
#include "ui/grid/GridFocus.h"
#include "ui/grid/HexFileGridView.h"
#include "ui/grid/HexaGridView.h"

namespace {

// These ids are bound one by one in CreateMainFrame; device commands are bound as a range instead.
constexpr int kFileCommands[] = {
    cmd::kOpenDevice,  cmd::kOpenHex,         cmd::kOpenBin,       cmd::kSaveHex,      cmd::kSaveBin,
    cmd::kSaveHexAs,   cmd::kSaveBinAs,       cmd::kSaveDutAsHex,  cmd::kEraseDut,     cmd::kFillDut,
    cmd::kDutChecksum, cmd::kCopyFromPattern, cmd::kCopyToPattern, cmd::kErasePattern, cmd::kPatternChecksum,
    cmd::kNewWindow,   cmd::kAbout,
};

}  // namespace

CAppSession::CAppSession(CSettingsStore& settings, CFilePrompt& prompt, wxConfigBase* history)
    : settings_(settings), prompt_(prompt), history_(history) {
  // Being a global filter is what lets FilterEvent see the frame's close request; the destructor
  // removes the filter first.
  wxEvtHandler::AddFilter(this);
}

CAppSession::~CAppSession() {
  wxEvtHandler::RemoveFilter(this);
  // Detaching runs while the manager still exists, so only templates it still lists get
  // SetFrame(nullptr).
  DetachFrame();
  // Documents still open are closed with the manager, which deletes the
  // document types too.
  templates_.clear();
  manager_.reset();
}

CStartup::Result CAppSession::Start(const CStartupOptions& options, std::unique_ptr<CUsbDriver> driver,
                                    std::function<void(int)> pause) {
  CStartup startup(settings_, *this, std::move(pause), Host().ProgramFolder());
  const CStartup::Result result = startup.Run(options, std::move(driver));
  if (result != CStartup::Result::Started && frame_) {
    // Never shown; it goes with the next idle time, before the session.
    CMainFrame* frame = frame_;
    // The host and templates let go of the frame before it is destroyed.
    DetachFrame();
    frame->Destroy();
  }
  return result;
}

bool CAppSession::RegisterDocumentTypes() {
  // The open prompt takes its devices and patterns folders from the stored folder settings.
  openPrompt_ = std::make_unique<COpenPrompt>(prompt_, Host().ProgramFolder(),
                                              settings_.Read(folders::kSection, folders::kDevicesKey, u""),
                                              settings_.Read(folders::kSection, folders::kPatternsKey, u""));
  manager_ = std::make_unique<CDocManager>();
  if (history_) manager_->FileHistoryLoad(*history_);
  // Each type with its document and the grid its windows show, in
  // registration order.
  const struct {
    CDocument::Type type;
    CDocTemplate::DocFactory makeDoc;
    CDocTemplate::GridFactory makeGrid;
  } kinds[] = {
      {CDocument::Type::Device, [] { return new CCalvexDoc; }, [] { return new CHexaGridView; }},
      {CDocument::Type::HexPattern, [] { return new CHexDoc; }, [] { return new CHexFileGridView; }},
      {CDocument::Type::BinPattern, [] { return new CBinDoc; }, [] { return new CHexFileGridView; }},
  };
  for (const auto& kind : kinds) {
    templates_.push_back(
        new CDocTemplate(manager_.get(), CDocumentType::Of(kind.type), *openPrompt_, kind.makeDoc, kind.makeGrid));
  }
  // Success means one template for each type in CDocumentType::All(), so a kinds list shorter than
  // the types reports failure.
  return templates_.size() == CDocumentType::All().size();
}

bool CAppSession::CreateMainFrame() {
  frame_ = new CMainFrame(manager_.get());
  // The templates were made before the frame and receive it here; DetachFrame later gives them
  // nullptr.
  for (CDocTemplate* t : templates_) t->SetFrame(frame_);
  for (const int id : kFileCommands) frame_->Bind(wxEVT_MENU, &CAppSession::OnCommand, this, id);
  frame_->Bind(wxEVT_MENU, &CAppSession::OnCommand, this, CDeviceHandlers::kFirstCommand,
               CDeviceHandlers::kLastCommand);
  frame_->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
    event.Skip();
    // Only the frame's own destroy detaches it, and Skip leaves the event to any other handlers.
    if (event.GetEventObject() == frame_) DetachFrame();
  });
  // Files dropped on the main window open as documents of their types.
  frame_->DragAcceptFiles(true);
  frame_->Bind(wxEVT_DROP_FILES, [this](wxDropFilesEvent& event) {
    for (int i = 0; i < event.GetNumberOfFiles(); ++i) {
      const std::u16string path = FromWx(event.GetFiles()[i]);
      // Each dropped file opens as the type ForPath picks for it; a failed open is ignored and the
      // next file is tried.
      OpenDocument(CDocumentType::ForPath(path).Type(), path);
    }
  });
  gridfocus::Follow(*frame_);
  Host().AttachUi(frame_);
  Host().AttachMainWindow(frame_);
  return true;
}

// Closing the main frame clears the document manager, which deletes the
// document types; only those still registered are told.
void CAppSession::DetachFrame() {
  if (!frame_) return;
  frame_ = nullptr;
  Host().AttachUi(nullptr);
  Host().AttachMainWindow(nullptr);
  // Templates the manager no longer lists, or all of them once the manager is gone, are dropped so
  // that no deleted template is touched below.
  std::erase_if(templates_, [this](CDocTemplate* t) { return !manager_ || !manager_->GetTemplates().Member(t); });
  for (CDocTemplate* t : templates_) t->SetFrame(nullptr);
}

CDocTemplate* CAppSession::TemplateOf(CDocument::Type type) const {
  for (CDocTemplate* t : templates_) {
    if (t->Type().Type() == type) return t;
  }
  return nullptr;
}

wxDocument* CAppSession::FirstDocument(CDocument::Type type) const {
  if (!manager_) return nullptr;
  for (wxDocument* doc : manager_->GetDocumentsVector()) {
    if (doc->GetDocumentTemplate() == TemplateOf(type)) return doc;
  }
  return nullptr;
}

bool CAppSession::OpenDocument(CDocument::Type type, const std::u16string& path) {
  CDocTemplate* t = TemplateOf(type);
  if (!t) return false;
  const wxString file = ToWx(path);
  wxDocument* doc = t->CreateDocument(file);
  if (!doc) return false;
  doc->SetDocumentName(t->GetDocumentName());
  // If reading fails, the document's views are removed and the file stays out of the history.
  if (!doc->OnOpenDocument(file)) {
    doc->DeleteAllViews();
    return false;
  }
  manager_->AddFileToHistory(file);
  return true;
}

void CAppSession::PromptAndOpen(CDocument::Type type) {
  if (!openPrompt_) return;
  if (const std::optional<std::u16string> path = openPrompt_->AskOpen(type)) OpenDocument(type, *path);
}

void CAppSession::ShowMainWindow() {
  frame_->Show();
  frame_->Update();
}

int CAppSession::FilterEvent(wxEvent& event) {
  // Only the frame's close request saves. Event_Skip lets the event go on to the frame, which then
  // closes the documents.
  if (frame_ && event.GetEventType() == wxEVT_CLOSE_WINDOW && event.GetEventObject() == frame_) SaveWorkspace();
  return Event_Skip;
}

void CAppSession::SaveWorkspace() {
  std::vector<std::u16string> paths;
  for (wxDocument* doc : manager_->GetDocumentsVector()) {
    // Only documents that have a saved file are listed, so a new unsaved pattern is not reopened
    // at the next start.
    if (doc->GetDocumentSaved()) paths.push_back(FromWx(doc->GetFilename()));
  }
  CWorkspace::Save(settings_, paths);
  if (history_) manager_->FileHistorySave(*history_);
}

void CAppSession::OnCommand(wxCommandEvent& event) {
  // A key sends its command whether or not the command is offered now.
  const CRibbonFlags* flags = frame_ ? &frame_->Flags() : nullptr;
  // Commands that Enabled gives no answer for still run; without a frame no check is made.
  if (flags && !commands::Enabled(event.GetId(), flags->m_bDeviceLoaded, flags->m_bPatternOpen).value_or(true)) return;
  RunCommand(event.GetId());
}

void CAppSession::RunCommand(int id) {
  if (CDeviceHandlers::IsDeviceCommand(id)) {
    // A hint shows only when the device function actually ran.
    if (RunDeviceFunction(id)) ShowHint(id);
    return;
  }
  switch (id) {
    case cmd::kOpenDevice: PromptAndOpen(CDocument::Type::Device); break;
    case cmd::kOpenHex: PromptAndOpen(CDocument::Type::HexPattern); break;
    case cmd::kOpenBin: PromptAndOpen(CDocument::Type::BinPattern); break;
    case cmd::kSaveHex: SaveFirst(CDocument::Type::HexPattern, false); break;
    case cmd::kSaveBin: SaveFirst(CDocument::Type::BinPattern, false); break;
    case cmd::kSaveHexAs: SaveFirst(CDocument::Type::HexPattern, true); break;
    case cmd::kSaveBinAs: SaveFirst(CDocument::Type::BinPattern, true); break;
    case cmd::kSaveDutAsHex: SaveDutAsHex(); break;
    case cmd::kEraseDut: bufferops::EraseDut(); break;
    case cmd::kFillDut: bufferops::FillDut(); break;
    case cmd::kDutChecksum: bufferops::DutChecksum(); break;
    case cmd::kCopyFromPattern: bufferops::CopyFromPattern(); break;
    case cmd::kCopyToPattern: bufferops::CopyToPattern(); break;
    case cmd::kErasePattern: bufferops::ErasePattern(); break;
    case cmd::kPatternChecksum: bufferops::PatternChecksum(); break;
    case cmd::kNewWindow: NewWindow(); break;
    case cmd::kAbout:
      if (frame_) {
        CAboutDlg about(frame_);
        about.ShowModal();
      }
      break;
    // Unknown ids return before ShowHint, so only handled commands advance their hints.
    default: return;
  }
  ShowHint(id);
}

void CAppSession::ShowHint(int id) {
  if (const std::optional<std::u16string_view> hint = hints_.Next(id)) Host().Caption(std::u16string(*hint));
}

void CAppSession::SaveFirst(CDocument::Type type, bool askName) {
  wxDocument* doc = FirstDocument(type);
  if (!doc) return;
  if (askName)
    doc->SaveAs();
  else
    doc->Save();
}

void CAppSession::SaveDutAsHex() {
  CDocTemplate* t = TemplateOf(CDocument::Type::HexPattern);
  // wxDOC_NEW makes an empty hex document without reading a file.
  wxDocument* doc = t ? t->CreateDocument(wxString(), wxDOC_NEW) : nullptr;
  if (!doc) return;
  doc->SetDocumentName(t->GetDocumentName());
  if (!doc->OnNewDocument()) {
    doc->DeleteAllViews();
    return;
  }
  // The DUT contents are copied into a pattern, then the first hex document is saved under a name
  // the user is asked for.
  bufferops::CopyToPattern();
  SaveFirst(CDocument::Type::HexPattern, true);
}

bool CAppSession::RunDeviceFunction(int id) {
  if (!frame_) return false;
  const CDeviceDocument* device = Host().CurrentDevice();
  if (!device) return false;
  const CDeviceFunction* function = device->FunctionForCommand(id);
  if (!function) {
    // A command with no function in the current device shows this message and gets no hint.
    Host().Message(kImproperArgument, MsgIcon::Error);
    return false;
  }
  CDeviceHandlers::Invoke(*function);
  return true;
}

void CAppSession::NewWindow() {
  wxDocument* doc = manager_ ? manager_->GetCurrentDocument() : nullptr;
  // Another view of the current document is made by that document's own template.
  if (doc) doc->GetDocumentTemplate()->CreateView(doc);
}
