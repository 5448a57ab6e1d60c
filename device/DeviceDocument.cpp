/*
 * Implements a device document's life cycle with the host. Open registers the document and closes
 * the other documents. Load then reads the description and sets up the device, BindHandlers loads
 * each plug-in named in _CanUse, and the after-load hooks run; a CReportedError at any step undoes
 * it all. Close runs the before-unload hooks, which can refuse, then unbinds and unloads the
 * plug-ins and unregisters the document. bound_ is the ordered handler list that hooks and command
 * ids are resolved against.
 */
#include "device/DeviceDocument.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/host/DeviceHandlers.h"
#include "app/host/Host.h"
#include "app/host/ReportedError.h"
#include "app/text/Format.h"
#include "device/DeviceSetup.h"

using calvex::Format;

namespace {

const char16_t* const kRequiredKeys[] = {u"Manufacturer", u"Name",     u"PinCount", u"_CanUse",
                                         u"MemorySize",   u"WordSize", u"MaxVCC",   u"MinVCC"};
constexpr char16_t kCanUse[] = u"_CanUse";

// Only '/' counts as a separator: "/x/y/a.dev" gives "a.dev", and a name without one is returned
// whole.
std::u16string FileNameOf(const std::u16string& path) {
  const std::size_t slash = path.rfind(u'/');
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

bool IsOpen(const CDocument* doc) {
  const auto& docs = Host().Documents();
  return std::find(docs.begin(), docs.end(), doc) != docs.end();
}

}  // namespace

CDeviceDocument::~CDeviceDocument() { Host().RemoveDocument(this); }

bool CDeviceDocument::Open(const std::u16string& path) {
  // Registers at most once, so reopening an open document does not list it twice.
  if (!IsOpen(this)) Host().AddDocument(this);
  Host().CloseOthers(this);
  try {
    if (!Load(path)) throw CReportedError();
    BindHandlers();
    if (!CallHandlerHooks(kAfterLoadHook)) throw CReportedError();
  } catch (const CReportedError&) {
    // Set-up fills the properties pane as it goes: none of a failed
    // device's items stay there, and the next device starts on an empty pane.
    if (paneFilled_) Host().PropertiesPane().Clear();
    Clear();
    // Discarded even when the close cannot finish.
    if (!Close()) Host().RemoveDocument(this);
    return false;
  }
  if (CMainWindow* window = Host().MainWindow()) {
    window->RemoveDeviceCategory();
    window->SetDeviceMode(true, true);
    window->BuildDeviceFunctions(bound_);
  }
  Host().Caption(kInsertCaption);
  return true;
}

bool CDeviceDocument::Close() {
  // A document that is not registered has nothing to undo, so closing it succeeds.
  if (!IsOpen(this)) return true;
  Host().Log(Format(kClosingLog, path_));
  // A before-unload hook that returns 0 refuses the close; nothing is unloaded, and the document
  // stays registered.
  if (!CallHandlerHooks(kBeforeUnloadHook)) return false;
  if (properties_.Find(kCanUse)) {
    for (std::size_t i = 0;; ++i) {
      // Re-read each time: an unloading plug-in may change the properties.
      const std::optional<std::u16string> name = CanUseItem(i);
      if (!name) break;
      if (CDeviceHandler* handler = Host().Handlers().Find(*name)) {
        const auto at = std::find(bound_.begin(), bound_.end(), handler);
        if (at != bound_.end()) bound_.erase(at);
      }
      Host().Loader().Unload(*name);
    }
    Host().PropertiesPane().Clear();
  }
  CMainWindow* window = Host().MainWindow();
  // Without a main window the close returns false here, after the plug-ins were unloaded but
  // before the document is unregistered; Open's failure path then removes it itself.
  if (!window) return false;
  Host().RemoveDocument(this);
  Clear();
  window->SetDeviceMode(false, true);
  Host().Caption(kOpenCaption);
  return true;
}

bool CDeviceDocument::Load(const std::u16string& path) {
  Host().Log(Format(kOpeningLog, path));
  Clear();
  path_ = path;
  try {
    ReadDescription(path);
    for (const char16_t* key : kRequiredKeys) {
      // Each missing required key goes to ReportError; any CReportedError thrown in this block
      // makes Load return false.
      if (!properties_.Find(key)) Host().ReportError(Format(kMissingMessage, key));
    }
    auto file = std::make_unique<CObjProperty>(u"File", u"The description file name for the device");
    file->value.SetText(FileNameOf(path));
    properties_.Add(std::move(file));
    // Set before the set-up, so that Open still clears the pane items of a set-up that fails part
    // way.
    paneFilled_ = true;
    setup::SetUpDevice(properties_, Host().PropertiesPane(), Host().DutBuffer());
    return true;
  } catch (const CReportedError&) {
    return false;
  }
}

void CDeviceDocument::Clear() {
  properties_.RemoveAll();
  bound_.clear();
  paneFilled_ = false;
}

void CDeviceDocument::ReadDescription(const std::u16string& path) {
  const auto fileError = [&path](const std::string& reason) {
    Host().ReportError(Format(kOpenFailedMessage, path, calvex::FromUtf8(reason)));
  };
  const std::string file = calvex::ToUtf8(path);
  std::ifstream in(file, std::ios::binary);
  if (!in) fileError(std::strerror(errno));
  // A folder opens as a file here and only fails at the first read, which
  // would look like a description without any properties.
  std::error_code ignored;
  if (std::filesystem::is_directory(file, ignored))
    fileError(std::make_error_code(std::errc::is_a_directory).message());
  properties_.Load(in);
  if (in.bad()) fileError(std::make_error_code(std::errc::io_error).message());
}

std::optional<std::u16string> CDeviceDocument::CanUseItem(std::size_t index) {
  CObjProperty* canUse = properties_.Find(kCanUse);
  // Past the end of the list, or with no _CanUse at all, no name is returned, which ends the
  // callers' loops.
  if (!canUse || index >= canUse->value.Items().size()) return std::nullopt;
  std::u16string name(calvex::Trim(CObjPropertyValue::ItemText(canUse->value.Items()[index])));
  // The trimmed name is written back, so later reads of the item see it without surrounding
  // spaces.
  canUse->value.SetItemText(index, name);
  return name;
}

void CDeviceDocument::BindHandlers() {
  const CObjProperty* canUse = properties_.Find(kCanUse);
  if (!canUse->value.IsList()) Host().ReportError(Format(kNotListMessage, canUse->value.Text()));
  for (std::size_t i = 0;; ++i) {
    // Re-read each time: a plug-in's initialisation may change the properties.
    const std::optional<std::u16string> name = CanUseItem(i);
    if (!name) break;
    Host().Loader().Load(*name);
    // Only a plain name is looked up as a handler; any other name, or one whose loading registered
    // no handler, gives a warning and stays unbound.
    CDeviceHandler* handler = CHandlerLoader::IsPlainName(*name) ? Host().Handlers().Find(*name) : nullptr;
    if (handler)
      bound_.push_back(handler);
    else
      Host().Message(Format(kNoHandlerMessage, *name), MsgIcon::Warning);
  }
}

bool CDeviceDocument::CallHandlerHooks(std::u16string_view suffix) {
  // Names, not handlers: a hook may remove a handler, which unbinds it.
  std::vector<std::u16string> names;
  for (const CDeviceHandler* handler : bound_) names.push_back(handler->Name());
  for (const std::u16string& name : names) {
    // The hook is the function named '_' plus the handler's name plus the suffix. A hook without
    // an entry is skipped, and the first that returns 0 ends the walk with false.
    const std::u16string hook = u"_" + name + std::u16string(suffix);
    const CDeviceFunction* function = Host().Handlers().FindFunction(hook);
    if (function && function->entry && CDeviceHandlers::Invoke(*function) == 0) return false;
  }
  return true;
}

CDeviceFunction* CDeviceDocument::FunctionForCommand(int id) const {
  if (!CDeviceHandlers::IsDeviceCommand(id)) return nullptr;
  const CDeviceHandlers::CommandSlot slot = CDeviceHandlers::SlotOf(id);
  // The slot holds a handler index into bound_ and a function index into that handler; either
  // index past its end gives null.
  if (slot.handler >= bound_.size() || slot.function >= bound_[slot.handler]->Count()) return nullptr;
  return &bound_[slot.handler]->At(slot.function);
}

void CDeviceDocument::Unbind(const CDeviceHandler& handler) { std::erase(bound_, &handler); }

// Returns 1 when an existing property took the text, 2 when a new one was added, and 0 when a new
// one's text did not parse. A parse error on an existing property is not caught here.
int CDeviceDocument::SetProperty(std::u16string_view name, std::u16string_view text) {
  if (CObjProperty* existing = properties_.Find(name)) {
    existing->value.ParseValue(text);
    return 1;
  }
  auto created = std::make_unique<CObjProperty>(std::u16string(name));
  try {
    created->value.ParseValue(text);
  } catch (const CReportedError&) {
    return 0;
  }
  properties_.Add(std::move(created));
  return 2;
}

std::u16string CDeviceDocument::Title() const {
  const CObjProperty* name = properties_.Find(u"Name");
  // Without a Name property the title is the prefix alone.
  return kTitlePrefix + (name ? name->value.Text() : std::u16string());
}
