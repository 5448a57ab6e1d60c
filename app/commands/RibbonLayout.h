// The main window's ribbon as data: every category, panel and element with its
// text, key tip, command id and image, the application menu, the quick access
// items, the help menu, the description and tooltip of each command and the
// frame's keyboard accelerators. The ribbon is built from these tables and
// nothing else; no window here, so tests read them directly.
#pragma once

#include <span>
#include <string_view>

#include "app/commands/CommandIds.h"

class CRibbonLayout {
 public:
  /// Category tags (the value a category is found by).
  static constexpr int kNoTag = 0;
  static constexpr int kHomeTag = 100;
  static constexpr int kDeviceTag = 101;

  /// Frame-level command ids.
  static constexpr int kWindowsCommand = cmd::kWindows;
  static constexpr int kOutputCommand = cmd::kOutputPane;
  static constexpr int kPropertiesCommand = cmd::kPropertiesPane;
  static constexpr int kCaptionCommand = cmd::kCaptionBar;
  static constexpr int kNewWindowCommand = cmd::kNewWindow;
  static constexpr int kOpenDeviceCommand = cmd::kOpenDevice;
  static constexpr int kAboutCommand = cmd::kAbout;
  static constexpr int kExitCommand = cmd::kExit;
  static constexpr int kHelpTopicsCommand = cmd::kHelpTopics;
  static constexpr int kContextHelpCommand = cmd::kContextHelp;
  static constexpr int kHelpCommand = cmd::kHelp;
  static constexpr int kHelpIndexCommand = cmd::kHelpIndex;
  static constexpr int kMenuLinkCommand = cmd::kMenuLink;
  static constexpr int kStatusLinkCommand = cmd::kStatusLink;

  /// Panels of the Device Functions category that receive function buttons.
  static constexpr std::size_t kMainOperationsPanel = 0;
  static constexpr std::size_t kContactPanel = 3;

  static constexpr char16_t kAppButtonTooltip[] = u"File";
  static constexpr char16_t kAppButtonKeyTip[] = u"f";
  static constexpr int kAppButtonSize = 45;
  static constexpr char16_t kRecentFilesLabel[] = u"Recent Documents";
  static constexpr char16_t kHelpButtonKeyTip[] = u"a";
  static constexpr int kWindowPanelIcon = 1;

  enum class Kind { Button, HybridButton, Separator, CheckBox, Edit, Label, Slider };

  /// An entry of a drop-down or application menu; id 0 is a separator.
  struct MenuItem {
    std::u16string_view text;
    int id = 0;
    int image = -1;
    /// The command's description is shown below the text.
    bool described = false;
  };

  /// One ribbon element. Its text may carry "\n" and a key tip after it.
  struct Element {
    Kind kind;
    std::u16string_view text;
    int id = 0;
    int image = -1;
    /// Edit boxes and the slider: width in pixels; 0 for the default.
    int width = 0;
    std::u16string_view initialText = {};
    std::span<const MenuItem> menu = {};
  };

  struct Panel {
    std::u16string_view name;
    std::span<const Element> elements;
    /// Columns justified (and, for one panel, centred vertically).
    bool justified = false;
    bool centred = false;
    /// Index into the panel images; -1 for none.
    int icon = -1;
  };

  struct Category {
    std::u16string_view name;
    int tag;
    std::span<const Panel> panels;
  };

  /// A button of the application menu's main panel: it runs its own id when
  /// clicked; its sub-items, under their label, are the right-hand list. The
  /// maker's link is one of them, without an image.
  struct AppButton {
    std::u16string_view text;
    int id;
    int image;
    std::u16string_view keyTip = {};
    std::u16string_view menuKeyTip = {};
    std::u16string_view subLabel = {};
    std::span<const MenuItem> subItems = {};
  };

  /// The link of the application menu and the status bar.
  struct Link {
    std::u16string_view label;
    std::u16string_view target;
  };

  enum Modifier { kNone = 0, kCtrl = 1, kAlt = 2, kShift = 4 };
  enum class Key { Letter, Backspace, Delete, Insert, F1, F6 };
  struct Accelerator {
    int modifiers;
    Key key;
    /// The letter for Key::Letter.
    char letter;
    int id;
  };

  /// The text shown for an element and its key tip: what comes before and
  /// after the first "\n".
  struct Caption {
    std::u16string_view text;
    std::u16string_view keyTip;
  };
  static Caption Split(std::u16string_view text);

  /// Home, Buffer and Pattern, in ribbon order.
  static std::span<const Category> StartCategories();
  /// The Device Functions category; "Bank:" only for a device with banks.
  static Category DeviceCategory(bool withBank);

  static std::span<const AppButton> AppButtons();
  /// The button at the bottom of the application menu.
  static const AppButton& AppBottomButton();
  static std::span<const MenuItem> QuickAccess();
  static std::span<const MenuItem> HelpMenu();
  static const Link& MakerLink();
  static std::span<const Accelerator> Accelerators();

  /// The string of a command: its description, "\n" and its tooltip title;
  /// empty for ids without one.
  static std::u16string_view CommandText(int id);
  static std::u16string_view Description(int id) { return Split(CommandText(id)).text; }
  static std::u16string_view TooltipTitle(int id) { return Split(CommandText(id)).keyTip; }
};
