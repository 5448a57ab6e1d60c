#pragma once

#include <optional>
#include <string>
#include <vector>

#include "include/CalvexApi.h"

class CDeviceHandlers;

/**
 * Loads and unloads handler plug-ins. A plug-in is a shared library named
 * after its handler in the handlers folder; loading runs its initialisation,
 * which registers its handler, and releasing its last load runs its exit
 * code, which removes it. The list of loads holds one entry per successful
 * load, so a plug-in loaded twice needs two unloads.
 */
class CHandlerLoader {
 public:
  static constexpr char16_t kLoadedLog[] = u"Succesfully load the handler %s.";
  static constexpr char16_t kUnloadedLog[] = u"Succesfully unload the handler %s.";
  static constexpr char16_t kInvalidNameLog[] = u"ERROR: Invalid handler name '%s'";
  static constexpr char16_t kErrorTitle[] = u"Error";
  static constexpr char16_t kNotLoadedError[] = u"%s: the library is not loaded";
  static constexpr char16_t kSuffix[] = u".so";
  static constexpr std::size_t kMaxNameLength = 64;

  explicit CHandlerLoader(CDeviceHandlers& registry) : registry_(registry) {}
  CHandlerLoader(const CHandlerLoader&) = delete;
  CHandlerLoader& operator=(const CHandlerLoader&) = delete;

  /// A handler name that may become a file name: 1 to 64 ASCII letters,
  /// digits, "_" and "-". Descriptions come from anyone; nothing else is
  /// ever turned into a library path.
  static bool IsPlainName(std::u16string_view name);

  /// The folder the plug-ins are loaded from, ending with "/": the program
  /// folder and the "Handlers path" setting, unless a folder was given.
  std::u16string HandlersFolder() const;
  /// Replaces the handlers folder (made absolute); none returns to the setting.
  void OverrideFolder(const std::optional<std::u16string>& folder);

  /// Loads the plug-in of that handler. False when nothing was loaded (the
  /// user has been told, except for an empty name, which does nothing).
  bool Load(std::u16string_view name);
  /// Releases one load of the plug-in. After the last one, a handler the
  /// plug-in left registered is removed.
  void Unload(std::u16string_view name);

  /// How many loads of the plug-in of that name are held.
  std::size_t Loads(std::u16string_view name) const;

 private:
  struct Module {
    std::u16string name;
    void* library;
  };

  void ShowSystemError(const std::u16string& text) const;
  std::size_t LoadsOf(const void* library) const;
  /// The handlers with a function whose code lies in the library.
  std::vector<CalvexHandle> HandlersIn(void* library) const;

  CDeviceHandlers& registry_;
  std::optional<std::u16string> folder_;
  std::vector<Module> modules_;
};
