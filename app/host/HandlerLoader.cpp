#include "app/host/HandlerLoader.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <filesystem>

#include "app/host/DeviceHandlers.h"
#include "app/host/Host.h"
#include "app/startup/FolderSettings.h"
#include "app/text/Format.h"

using calvex::Format;

namespace {

const link_map* MapOf(void* library) {
  link_map* map = nullptr;
  return dlinfo(library, RTLD_DI_LINKMAP, &map) == 0 ? map : nullptr;
}

const link_map* MapOf(CalvexEntry entry) {
  Dl_info info;
  void* map = nullptr;
  if (!dladdr1(reinterpret_cast<void*>(entry), &info, &map, RTLD_DL_LINKMAP)) return nullptr;
  return static_cast<const link_map*>(map);
}

std::u16string LastError() {
  const char* text = dlerror();
  return calvex::FromUtf8(text ? text : "unknown error");
}

// Handler names ignore the case of letters, and so does the plug-in's file:
// the name as written first, else the first file of the folder, in name
// order, whose name matches it ignoring case ("TWINLINE" finds twinline.so).
std::u16string PluginPath(const std::u16string& folder, const std::u16string& file) {
  const std::filesystem::path exact(calvex::ToUtf8(folder + file));
  std::error_code error;
  if (std::filesystem::exists(exact, error)) return folder + file;
  std::vector<std::u16string> matches;
  for (const auto& entry : std::filesystem::directory_iterator(calvex::ToUtf8(folder), error)) {
    const std::u16string name = calvex::FromUtf8(entry.path().filename().string());
    if (calvex::EqualsNoCase(name, file)) matches.push_back(name);
  }
  if (matches.empty()) return folder + file;
  return folder + *std::min_element(matches.begin(), matches.end());
}

}  // namespace

bool CHandlerLoader::IsPlainName(std::u16string_view name) {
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
  const std::u16string path = PluginPath(HandlersFolder(), std::u16string(name) + kSuffix);
  // A path with a "/" is never looked up along the library search path.
  void* library = dlopen(calvex::ToUtf8(path).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    ShowSystemError(LastError());
    return false;
  }
  Host().Log(Format(kLoadedLog, name));
  modules_.push_back({std::u16string(name), library});
  return true;
}

void CHandlerLoader::Unload(std::u16string_view name) {
  // A name that is not plain was refused, with its line, when it was to be
  // loaded: nothing of it is held.
  if (!IsPlainName(name)) return;
  const auto found = std::find_if(modules_.begin(), modules_.end(), [&](const Module& m) { return m.name == name; });
  if (found == modules_.end()) {
    ShowSystemError(Format(kNotLoadedError, HandlersFolder() + std::u16string(name) + kSuffix));
    return;
  }
  void* const library = found->library;
  const bool last = LoadsOf(library) == 1;
  const std::vector<CalvexHandle> owned = last ? HandlersIn(library) : std::vector<CalvexHandle>();
  if (dlclose(library) != 0) {
    ShowSystemError(LastError());
    return;
  }
  Host().Log(Format(kUnloadedLog, name));
  // The load released is the one held under this name: the same plug-in may
  // also be held under a name that differs only in case.
  modules_.erase(found);
  // While loads remain the plug-in is still there and still owns its handler.
  // Once the last is gone, a handler left behind, under its plug-in's name or
  // another, would point into code that is no longer mapped.
  if (!last) return;
  registry_.RemoveByName(name);
  for (CalvexHandle handle : owned) registry_.Remove(handle);
}

std::vector<CalvexHandle> CHandlerLoader::HandlersIn(void* library) const {
  std::vector<CalvexHandle> owned;
  const link_map* map = MapOf(library);
  if (!map) return owned;
  for (std::size_t h = 0; h < registry_.Count(); ++h) {
    const CDeviceHandler& handler = registry_.At(h);
    for (std::size_t f = 0; f < handler.Count(); ++f) {
      const CalvexEntry entry = handler.At(f).entry;
      if (entry && MapOf(entry) == map) {
        owned.push_back(handler.Handle());
        break;
      }
    }
  }
  return owned;
}

std::size_t CHandlerLoader::Loads(std::u16string_view name) const {
  return static_cast<std::size_t>(
      std::count_if(modules_.begin(), modules_.end(), [&](const Module& m) { return m.name == name; }));
}

std::size_t CHandlerLoader::LoadsOf(const void* library) const {
  return static_cast<std::size_t>(
      std::count_if(modules_.begin(), modules_.end(), [&](const Module& m) { return m.library == library; }));
}
