// Where the main window was when the program last ended and how its panes
// were laid out, kept next to the saved document windows so that the next
// start puts them back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/ports/SettingsStore.h"

class CWindowPlacement {
 public:
  static constexpr char16_t kSection[] = u"Workspace";
  static constexpr char16_t kRectKey[] = u"MainWindowRect";
  static constexpr char16_t kMaximizedKey[] = u"MainWindowMaximized";
  static constexpr char16_t kPanesKey[] = u"PaneLayout";
  static constexpr char16_t kMinimizedKey[] = u"MinimizedPanes";
  /// The smallest main window a person can still work in.
  static constexpr int kMinWidth = 400;
  static constexpr int kMinHeight = 300;

  struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
  };

  /// The window's place when it is neither maximised nor minimised; none
  /// when nothing usable is known.
  std::optional<Rect> rect;
  bool maximized = false;
  /// The panes' layout in the framework's own notation; empty when none.
  std::u16string panes;
  /// The names of the panes minimised to an edge, in minimising order.
  std::vector<std::u16string> minimized;

  /// Writes what is known; a placement without a rect keeps the rect saved
  /// before (a window maximised all along still restores to its old place).
  void Save(CSettingsStore& store) const;
  /// The saved placement, its rect fitted to the screens (work areas); none
  /// when nothing was saved.
  static std::optional<CWindowPlacement> Load(const CSettingsStore& store, const std::vector<Rect>& screens);
  /// The window moved and, when it is larger, shrunk into the screen it is
  /// mostly on; none when it is smaller than a usable window or on no screen.
  static std::optional<Rect> Fit(const Rect& window, const std::vector<Rect>& screens);
};
