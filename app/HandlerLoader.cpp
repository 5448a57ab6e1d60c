/*
 * Loads and unloads device-handler plug-ins as shared libraries from one folder, crediting each
 * load with the handlers that appeared in the shared registry while the library was opened. Each
 * successful Load appends a record of name, library handle and handler handles. Unload closes one
 * load and removes its record, and it takes the handlers out of the registry only when no record
 * of that library remains. The folder comes from an override if one is set, else from the
 * settings, below the program folder.
 */
#include "app/HandlerLoader.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "app/DeviceHandlers.h"
#include "app/FolderSettings.h"
#include "app/Format.h"
#include "app/Host.h"

using calvex::Format;

namespace {

// A snapshot of every handle now in the registry, taken before a library opens so that the ones
// its initialisation adds can be told apart.
std::set<CalvexHandle> HandlesOf(const CDeviceHandlers& registry) {
  std::set<CalvexHandle> handles;
  for (std::size_t i = 0; i < registry.Count(); ++i) handles.insert(registry.At(i).Handle());
  return handles;
}

std::u16string LastError() {
  // dlerror gives null when no error is pending, hence the fallback text.
  const char* text = dlerror();
  return calvex::FromUtf8(text ? text : "unknown error");
}

}  // namespace

bool CHandlerLoader::IsPlainName(std::u16string_view name) {
  // Only letters, digits, '_' and '-' pass, so a name can add no '/' or '.' and the built path
  // stays inside the handlers folder.
  if (name.empty() || name.size() > kMaxNameLength) return false;
  return std::all_of(name.begin(), name.end(), [](char16_t c) {
    return calvex::IsAsciiLetter(c) || calvex::IsAsciiDigit(c) || c == u'_' || c == u'-';
  });
}

std::u16string CHandlerLoader::HandlersFolder() const {
  if (folder_) return *folder_;
  std::u16string setting = folders::kHandlersDefault;
  const CSettingsStore* store = Host().Settings();
  if (store && store->HasSection(folders::kSection)) {
    setting = store->Read(folders::kSection, folders::kHandlersKey, folders::kHandlersDefault);
  }
  return Host().ProgramFolder() + setting + u"/";
}

void CHandlerLoader::OverrideFolder(const std::optional<std::u16string>& folder) {
  folder_.reset();
  if (!folder) return;
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(calvex::ToUtf8(*folder)), error);
  if (error) absolute = calvex::ToUtf8(*folder);
  folder_ = calvex::FromUtf8(absolute.string());
  // The trailing '/' lets Load append the name directly; e.g. "plugins" becomes the current
  // directory's absolute path plus "plugins/".
  if (folder_->empty() || folder_->back() != u'/') *folder_ += u'/';
}

void CHandlerLoader::ShowSystemError(const std::u16string& text) const {
  Host().TitledMessage(kErrorTitle, text, MsgIcon::Information);
}

bool CHandlerLoader::Load(std::u16string_view name) {
  if (name.empty()) return false;
  if (!IsPlainName(name)) {
    Host().Log(Format(kInvalidNameLog, name));
    return false;
  }
  const std::u16string path = HandlersFolder() + std::u16string(name) + kSuffix;
  const std::set<CalvexHandle> before = HandlesOf(registry_);
  // A path with a "/" is never looked up along the library search path.
  void* library = dlopen(calvex::ToUtf8(path).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    ShowSystemError(LastError());
    return false;
  }
  Module module{std::u16string(name), library, {}};
  // Handles present now but absent from the snapshot were registered while the library opened, so
  // they belong to this load.
  for (std::size_t i = 0; i < registry_.Count(); ++i) {
    if (!before.contains(registry_.At(i).Handle())) module.handlers.push_back(registry_.At(i).Handle());
  }
  // A second load of the same library runs no initialisation: its handlers
  // are those of the first.
  for (const Module& m : modules_) {
    if (m.library == library) module.handlers.insert(module.handlers.end(), m.handlers.begin(), m.handlers.end());
  }
  Host().Log(Format(kLoadedLog, name));
  modules_.push_back(std::move(module));
  return true;
}

void CHandlerLoader::Unload(std::u16string_view name) {
  if (name.empty()) return;
  if (!IsPlainName(name)) {
    Host().Log(Format(kInvalidNameLog, name));
    return;
  }
  const auto found = std::find_if(modules_.begin(), modules_.end(), [&](const Module& m) { return m.name == name; });
  if (found == modules_.end()) {
    ShowSystemError(Format(kNotLoadedError, HandlersFolder() + std::u16string(name) + kSuffix));
    return;
  }
  void* const library = found->library;
  // Copied before the record is erased, because the erase would leave found dangling.
  const std::vector<CalvexHandle> handlers = found->handlers;
  if (dlclose(library) != 0) {
    ShowSystemError(LastError());
    return;
  }
  Host().Log(Format(kUnloadedLog, name));
  // Erases the earliest record of this library, so LoadsOf below counts only the loads still open.
  modules_.erase(std::find_if(modules_.begin(), modules_.end(), [&](const Module& m) { return m.library == library; }));
  // While loads remain the plug-in is still there and still owns its handler.
  // Once the last is gone, a handler left behind would point into code that
  // is no longer mapped.
  if (LoadsOf(library) > 0) return;
  registry_.RemoveByName(name);
  for (CalvexHandle handle : handlers) registry_.Remove(handle);
}

std::size_t CHandlerLoader::Loads(std::u16string_view name) const {
  return static_cast<std::size_t>(
      std::count_if(modules_.begin(), modules_.end(), [&](const Module& m) { return m.name == name; }));
}

std::size_t CHandlerLoader::LoadsOf(const void* library) const {
  return static_cast<std::size_t>(
      std::count_if(modules_.begin(), modules_.end(), [&](const Module& m) { return m.library == library; }));
}
