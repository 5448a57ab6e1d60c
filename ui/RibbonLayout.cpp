/*
 * Holds the ribbon's whole layout as constant tables: categories and their panels down to each
 * element, plus the application menu, quick access items, help menu, accelerators and command
 * descriptions. The accessors only hand out spans or references into these tables, which live for
 * the whole program. A label may carry a key tip after a newline, which Split separates. Only the
 * Device Functions category is chosen at call time, with or without its bank field. One command id
 * can appear in several tables, as the save commands do on Home, Buffer and Pattern.
 */
#include "ui/RibbonLayout.h"

namespace {

using Kind = CRibbonLayout::Kind;
using Element = CRibbonLayout::Element;
using MenuItem = CRibbonLayout::MenuItem;
using Panel = CRibbonLayout::Panel;
using Category = CRibbonLayout::Category;
using AppButton = CRibbonLayout::AppButton;
using Accelerator = CRibbonLayout::Accelerator;
using Key = CRibbonLayout::Key;

// One shared entry reused wherever a panel needs a divider; it has no label and no command.
constexpr Element kSeparator{Kind::Separator, u""};

// Home ------------------------------------------------------------------

constexpr Element kHomeDevice[] = {{Kind::Button, u"Open device", 57601, 2}};
// The number after each command is an image index, matching the roles listed in RibbonImages: 2
// open, 4 save, 5 save as, 16 save DUT as HEX.
constexpr Element kHomePattern[] = {
    {Kind::Button, u"&Open hex...", 61302, 2},
    {Kind::Button, u"&Open bin...", 61303, 2},
    kSeparator,
    {Kind::Button, u"&Save DUT as HEX...", 61309, 16},
    {Kind::Button, u"&Save hex", 61304, 4},
    {Kind::Button, u"&Save hex as..", 61306, 5},
    {Kind::Button, u"&Save bin..", 61307, 4},
    {Kind::Button, u"&Save bin as..", 61307, 5},
};
constexpr Element kHomeView[] = {
    {Kind::CheckBox, u"Property window", 150},
    {Kind::CheckBox, u"Caption Bar", 221},
    {Kind::CheckBox, u"Output window", 149},
};
// The window-management dialog is offered beside the new window.
constexpr MenuItem kWindowsMenu[] = {{u"&New Window", 57648}, {u"&Windows...", CRibbonLayout::kWindowsCommand}};
// Because its menu is not empty, a keyboard pick sends the drop-down event and opens kWindowsMenu
// rather than running 131.
constexpr Element kHomeWindow[] = {{Kind::HybridButton, u"Windows", 131, 1, 0, u"", kWindowsMenu}};
// Only the Window panel sets its two flags and an icon; the other panels keep the defaults.
constexpr Panel kHome[] = {
    {u"Device file", kHomeDevice},
    {u"Pattern file", kHomePattern},
    {u"View", kHomeView},
    {u"Window", kHomeWindow, false, false, CRibbonLayout::kWindowPanelIcon},
};

// Buffer ----------------------------------------------------------------

constexpr int kFieldWidth = 72;
// Edit fields take no image (-1), a width of kFieldWidth and a starting text of "0". Their key tip
// follows the newline, so Split(u"Size:\nsz") gives "Size:" and "sz".
constexpr Element kBufferFill[] = {
    {Kind::Button, u"Erase all", 61310, 6},
    kSeparator,
    {Kind::Button, u"Fill", 61311, 7},
    {Kind::Edit, u"Start Address:\nss", 61312, -1, kFieldWidth, u"0"},
    {Kind::Edit, u"Size:\nsz", 61313, -1, kFieldWidth, u"0"},
    {Kind::Edit, u"Value:\nsv", 61314, -1, kFieldWidth, u"0"},
};
constexpr Element kBufferValidation[] = {{Kind::Button, u"Checksum", 61315, 8}};
constexpr Element kBufferPattern[] = {
    {Kind::Button, u"Copy from pattern", 61320, 13},
    {Kind::Button, u"Copy to pattern", 61321, 12},
    kSeparator,
    {Kind::Button, u"&Save DUT as HEX...", 61309, 16},
};
// All three Buffer panels set the first panel flag, which the Home panels leave at its default.
constexpr Panel kBuffer[] = {
    {u"Fill Buffer", kBufferFill, true},
    {u"Validation", kBufferValidation, true},
    {u"Pattern file", kBufferPattern, true},
};

// Pattern ---------------------------------------------------------------

constexpr Element kPatternOpen[] = {
    {Kind::Button, u"&Open hex...", 61302, 2},
    kSeparator,
    {Kind::Button, u"&Open bin...", 61303, 2},
};
// The copy buttons reuse the Buffer commands crosswise: copying from the buffer is 61321, the same
// command as Buffer's Copy to pattern.
constexpr Element kPatternFill[] = {
    {Kind::Button, u"Erase all", 61322, 6},       kSeparator, {Kind::Button, u"Copy from buffer", 61321, 12},
    {Kind::Button, u"Copy to buffer", 61320, 13}, kSeparator,
};
constexpr Element kPatternValidation[] = {{Kind::Button, u"Checksum", 61323, 8}};
constexpr Element kPatternSave[] = {
    {Kind::Button, u"&Save hex", 61304, 4}, {Kind::Button, u"&Save hex as..", 61306, 5}, kSeparator,
    {Kind::Button, u"&Save bin", 61305, 4}, {Kind::Button, u"&Save bin as..", 61307, 5},
};
constexpr Panel kPattern[] = {
    {u"Open file", kPatternOpen},
    {u"Fill pattern", kPatternFill},
    {u"Validation", kPatternValidation, true},
    {u"Save file", kPatternSave},
};

// Only Home has a tag of its own; Buffer and Pattern carry kNoTag. The device category comes
// separately, from DeviceCategory.
constexpr Category kStartCategories[] = {
    {u"Home", CRibbonLayout::kHomeTag, kHome},
    {u"Buffer", CRibbonLayout::kNoTag, kBuffer},
    {u"Pattern", CRibbonLayout::kNoTag, kPattern},
};

// Device Functions ------------------------------------------------------

constexpr Element kDetails[] = {
    {Kind::Edit, u"Device Start:\nss", 61330, -1, kFieldWidth, u"0"},
    {Kind::Edit, u"Block Size:\nsz", 61331, -1, kFieldWidth, u"0"},
    {Kind::Edit, u"Buffer Start:\nsz", 61332, -1, kFieldWidth, u"0"},
    {Kind::Label, u"Supply Voltage = 0 V", 61334},
    {Kind::Slider, u"", 61333, -1, 70},
};
// The bank field sits last, after a separator, so the layout without banks can be the first three
// elements of this same array.
constexpr Element kSpecificWithBank[] = {
    {Kind::CheckBox, u"Sequential read", 61335},     {Kind::CheckBox, u"Page mode", 61336},
    {Kind::CheckBox, u"Write protect", 61337},       kSeparator,
    {Kind::Edit, u"Bank:\nsz", 61338, -1, 18, u"0"},
};
// Without banks the panel ends before the separator.
constexpr std::span<const Element> kSpecificWithoutBank{kSpecificWithBank, 3};

// Main Operations and Contact have empty element spans in this table.
constexpr Panel kDeviceWithBank[] = {
    {u"Main Operations", {}},
    {u"Operation details", kDetails, true, true},
    {u"Specific details", kSpecificWithBank, true},
    {u"Contact", {}},
};
// Shares the first, second and fourth panels with the bank layout and swaps only the specific
// details panel, so an edit to the shared panels applies to both layouts.
constexpr Panel kDeviceWithoutBank[] = {
    kDeviceWithBank[0],
    kDeviceWithBank[1],
    {u"Specific details", kSpecificWithoutBank, true},
    kDeviceWithBank[3],
};

// Application menu ------------------------------------------------------

constexpr CRibbonLayout::Link kMakerLink{u"Meridane on the web", u"https://meridane.example/"};

constexpr MenuItem kOpenDeviceSub[] = {{u"&Open device...", 57601, 2}};
constexpr MenuItem kOpenPatternSub[] = {{u"&Open hex file...", 61302, 2}, {u"&Open bin file...", 61303, 2}};
constexpr MenuItem kSavePatternSub[] = {
    {u"&Save DUT as HEX file...", 61309, 16},
    {u"&Save hex file", 61304, 4},
    {u"&Save hex file as..", 61306, 5},
    {u"&Save bin file as..", 61307, 5},
};
// The link entry uses kMenuLinkCommand with no image and takes its label from kMakerLink. Both
// exit entries share command 57665 with kAppBottom.
constexpr AppButton kAppButtons[] = {
    {u"&Open device", 57601, 2, u"n", u"r", u"Open the Calvex devices", kOpenDeviceSub},
    {u"&Open pattern files", 61302, 2, u"n", u"r", u"Open pattern files", kOpenPatternSub},
    {u"&Save pattern files", 61304, 2, u"n", u"r", u"Save pattern files", kSavePatternSub},
    {kMakerLink.label, CRibbonLayout::kMenuLinkCommand, -1},
    {u"&Help", 57667, 14},
    {u"&Exit the application", 57665, 0},
};
constexpr AppButton kAppBottom{u"E&xit", 57665, 0};

// The keyboard gives these quick access items the tips 1 and 2 by their position.
constexpr MenuItem kQuickAccess[] = {{u"Open", 57601, 2}, {u"Exit", 57665, 0}};
constexpr MenuItem kHelpMenu[] = {{u"&Help Topics", 57667}, {u"", 0}, {u"&About Calvex...", 57664}};

// Keyboard --------------------------------------------------------------

constexpr int kCtrl = CRibbonLayout::kCtrl;
constexpr int kAlt = CRibbonLayout::kAlt;
constexpr int kShift = CRibbonLayout::kShift;
// Each entry gives modifiers, key kind, letter (0 for non-letter keys) and command. Some commands
// have two bindings: 57643 on Ctrl+Z and on Alt+Backspace, and 57667 on F1 with or without Shift.
constexpr Accelerator kAccelerators[] = {
    {kCtrl, Key::Letter, 'N', 57600},          {kCtrl, Key::Letter, 'O', 57601},
    {kCtrl, Key::Letter, 'H', 61302},          {kCtrl, Key::Letter, 'S', 57603},
    {kCtrl, Key::Letter, 'Z', 57643},          {kAlt, Key::Backspace, 0, 57643},
    {kCtrl, Key::Letter, 'X', 57635},          {kShift, Key::Delete, 0, 57635},
    {kCtrl, Key::Letter, 'C', 57634},          {kCtrl, Key::Insert, 0, 57634},
    {kCtrl, Key::Letter, 'V', 57637},          {kShift, Key::Insert, 0, 57637},
    {CRibbonLayout::kNone, Key::F6, 0, 57680}, {kShift, Key::F6, 0, 57681},
    {CRibbonLayout::kNone, Key::F1, 0, 57667}, {kShift, Key::F1, 0, 57667},
};

// Descriptions and tooltips ---------------------------------------------

struct CommandString {
  int id;
  std::u16string_view text;
};
// The text before the newline is a longer description and the part after it a short name; the last
// entry has no newline. CommandText searches this table in order.
constexpr CommandString kCommandStrings[] = {
    {57601, u"Open an existing document\nOpen"},
    {57665, u"Quit the application; prompts to save documents\nExit"},
    {57667, u"List Help topics\nHelp Topics"},
    {57648, u"Open another window for the active document\nNew Window"},
    {61302, u"Open an existing hex file\nOpen Hex"},
    {61303, u"Open an existing binnary file\nOpen bin"},
    {61304, u"Save the hex file\nSave hex"},
    {61305, u"Save the binnary file\nSave bin"},
    {61306, u"Save as.. the hex file\nSave as hex file"},
    {61307, u"Save as.. the binnary file\nSave bin file"},
    {61309, u"Save the DUT as.. the hex file\nSave the DUT buffer content as hex file"},
    {61310, u"Erase all the DUT buffer\nErase the DUT buffer"},
    {61311, u"Fill the buffer with associated parameters\nFill the DUT buffer"},
    {61312, u"The start address for filling\nFill start address"},
    {61313, u"The size of the filling arrea\nFill size"},
    {61314, u"The filling value\nFill value"},
    {61315, u"Calculate the checksum of the entire DUT arrea\nChecksum of the buffer"},
    {61320, u"Copy the content of the pattern to the DUT buffer\nCopy from pattern"},
    {61321, u"Copy the content of the DUT buffer to the pattern\nCopy to pattern"},
    {61322, u"Erase all the pattern area\nErase the pattern"},
    {61323, u"Calculate the checksum of the entire pattern arrea\nChecksum of the pattern"},
    {61330, u"Start address of the device for the operations\nOperations start address"},
    {61331, u"The size of transfered data during operations\nOperations data size"},
    {61332, u"Start address for the buffer during operations\nBuffer start address"},
    {61333, u"Slider for the DUT's VCC\nVCC Control"},
    {61335, u"Sets the sequential mode for read operations\nRead multiple"},
    {61336, u"Sets the page mode for operations\nWrite by page"},
    {61337, u"Activate the Write Protect pin during operations\nSet the WP"},
    {149, u"Show or hide the message window\nToggle Message Window"},
    {221, u"Show or hide the caption bar\nToggle Caption Bar"},
    {61500, u"Click here to open Meridane Web site and get more information about our products"},
};

}  // namespace

// Splits at the first newline only: u"Property window" gives the whole text and an empty tip,
// while u"Start Address:\nss" gives "Start Address:" and "ss". Both parts view the caller's text,
// which must outlive them.
CRibbonLayout::Caption CRibbonLayout::Split(std::u16string_view text) {
  const std::size_t cut = text.find(u'\n');
  if (cut == std::u16string_view::npos) return {text, {}};
  return {text.substr(0, cut), text.substr(cut + 1)};
}

std::span<const Category> CRibbonLayout::StartCategories() { return kStartCategories; }

// The bank array is turned into a span explicitly so that both arms of the conditional have one
// type.
Category CRibbonLayout::DeviceCategory(bool withBank) {
  return {u"Device Functions", kDeviceTag, withBank ? std::span<const Panel>(kDeviceWithBank) : kDeviceWithoutBank};
}

std::span<const AppButton> CRibbonLayout::AppButtons() { return kAppButtons; }
const AppButton& CRibbonLayout::AppBottomButton() { return kAppBottom; }
std::span<const MenuItem> CRibbonLayout::QuickAccess() { return kQuickAccess; }
std::span<const MenuItem> CRibbonLayout::HelpMenu() { return kHelpMenu; }
const CRibbonLayout::Link& CRibbonLayout::MakerLink() { return kMakerLink; }
std::span<const Accelerator> CRibbonLayout::Accelerators() { return kAccelerators; }

// A linear search that returns the first match; an unknown id gives an empty view.
std::u16string_view CRibbonLayout::CommandText(int id) {
  for (const CommandString& entry : kCommandStrings) {
    if (entry.id == id) return entry.text;
  }
  return {};
}
