/*
 * Holds the ribbon's content as constant tables and hands them out through static accessors.
 * Elements are aggregates filled in the order kind, text, command id, image, width, initial text,
 * menu, so omitted trailing members keep their defaults. Panels gather element arrays, categories
 * gather panels, and the accessors return spans over these namespace-scope arrays, which live for
 * the whole program. CommandText looks an id up in its own table, and Split cuts element and
 * command texts at the first newline.
 */
#include "app/commands/RibbonLayout.h"

#include "app/commands/CommandIds.h"

namespace {

using Kind = CRibbonLayout::Kind;
using Element = CRibbonLayout::Element;
using MenuItem = CRibbonLayout::MenuItem;
using Panel = CRibbonLayout::Panel;
using Category = CRibbonLayout::Category;
using AppButton = CRibbonLayout::AppButton;
using Accelerator = CRibbonLayout::Accelerator;
using Key = CRibbonLayout::Key;

// A separator carries no command id (0) and no image, and every panel uses this one constant for
// it.
constexpr Element kSeparator{Kind::Separator, u""};

// Home ------------------------------------------------------------------

constexpr Element kHomeDevice[] = {{Kind::Button, u"Open device", cmd::kOpenDevice, 2}};
// The fourth member is the image index; an omitted image stays -1, meaning none.
constexpr Element kHomePattern[] = {
    {Kind::Button, u"&Open hex...", cmd::kOpenHex, 2},
    {Kind::Button, u"&Open bin...", cmd::kOpenBin, 2},
    kSeparator,
    {Kind::Button, u"&Save DUT as HEX...", cmd::kSaveDutAsHex, 16},
    {Kind::Button, u"&Save hex", cmd::kSaveHex, 4},
    {Kind::Button, u"&Save hex as..", cmd::kSaveHexAs, 5},
    {Kind::Button, u"&Save bin..", cmd::kSaveBinAs, 4},
    {Kind::Button, u"&Save bin as..", cmd::kSaveBinAs, 5},
};
// Check boxes give only kind, text and id, so they show no image and keep the default width.
constexpr Element kHomeView[] = {
    {Kind::CheckBox, u"Property window", cmd::kPropertiesPane},
    {Kind::CheckBox, u"Caption Bar", cmd::kCaptionBar},
    {Kind::CheckBox, u"Output window", cmd::kOutputPane},
};
// The window-management dialog is offered beside the new window.
constexpr MenuItem kWindowsMenu[] = {{u"&New Window", cmd::kNewWindow},
                                     {u"&Windows...", CRibbonLayout::kWindowsCommand}};
// The hybrid button runs cmd::kWindows itself, and its menu's second item uses kWindowsCommand,
// which is the same id, so both issue one command.
constexpr Element kHomeWindow[] = {{Kind::HybridButton, u"Windows", cmd::kWindows, 1, 0, u"", kWindowsMenu}};
// Only the Window panel sets an icon, kWindowPanelIcon, while the others keep -1; its two false
// values are the defaults written out to reach the icon member.
constexpr Panel kHome[] = {
    {u"Device file", kHomeDevice},
    {u"Pattern file", kHomePattern},
    {u"View", kHomeView},
    {u"Window", kHomeWindow, false, false, CRibbonLayout::kWindowPanelIcon},
};

// Buffer ----------------------------------------------------------------

constexpr int kFieldWidth = 72;
// An edit's text holds its label and, after the newline, its key tip ("ss" for the start address).
// The -1 skips the image so that kFieldWidth (72 pixels) and the initial "0" land in width and
// initialText.
constexpr Element kBufferFill[] = {
    {Kind::Button, u"Erase all", cmd::kEraseDut, 6},
    kSeparator,
    {Kind::Button, u"Fill", cmd::kFillDut, 7},
    {Kind::Edit, u"Start Address:\nss", cmd::kFillStart, -1, kFieldWidth, u"0"},
    {Kind::Edit, u"Size:\nsz", cmd::kFillSize, -1, kFieldWidth, u"0"},
    {Kind::Edit, u"Value:\nsv", cmd::kFillValue, -1, kFieldWidth, u"0"},
};
constexpr Element kBufferValidation[] = {{Kind::Button, u"Checksum", cmd::kDutChecksum, 8}};
constexpr Element kBufferPattern[] = {
    {Kind::Button, u"Copy from pattern", cmd::kCopyFromPattern, 13},
    {Kind::Button, u"Copy to pattern", cmd::kCopyToPattern, 12},
    kSeparator,
    {Kind::Button, u"&Save DUT as HEX...", cmd::kSaveDutAsHex, 16},
};
// Every Buffer panel sets justified, and none is centred.
constexpr Panel kBuffer[] = {
    {u"Fill Buffer", kBufferFill, true},
    {u"Validation", kBufferValidation, true},
    {u"Pattern file", kBufferPattern, true},
};

// Pattern ---------------------------------------------------------------

constexpr Element kPatternOpen[] = {
    {Kind::Button, u"&Open hex...", cmd::kOpenHex, 2},
    kSeparator,
    {Kind::Button, u"&Open bin...", cmd::kOpenBin, 2},
};
constexpr Element kPatternFill[] = {
    {Kind::Button, u"Erase all", cmd::kErasePattern, 6},
    kSeparator,
    {Kind::Button, u"Copy from buffer", cmd::kCopyToPattern, 12},
    {Kind::Button, u"Copy to buffer", cmd::kCopyFromPattern, 13},
    kSeparator,
};
constexpr Element kPatternValidation[] = {{Kind::Button, u"Checksum", cmd::kPatternChecksum, 8}};
constexpr Element kPatternSave[] = {
    {Kind::Button, u"&Save hex", cmd::kSaveHex, 4}, {Kind::Button, u"&Save hex as..", cmd::kSaveHexAs, 5}, kSeparator,
    {Kind::Button, u"&Save bin", cmd::kSaveBin, 4}, {Kind::Button, u"&Save bin as..", cmd::kSaveBinAs, 5},
};
constexpr Panel kPattern[] = {
    {u"Open file", kPatternOpen},
    {u"Fill pattern", kPatternFill},
    {u"Validation", kPatternValidation, true},
    {u"Save file", kPatternSave},
};

// Only Home has a tag of its own; Buffer and Pattern share kNoTag, so they cannot be found by tag.
constexpr Category kStartCategories[] = {
    {u"Home", CRibbonLayout::kHomeTag, kHome},
    {u"Buffer", CRibbonLayout::kNoTag, kBuffer},
    {u"Pattern", CRibbonLayout::kNoTag, kPattern},
};

// Device Functions ------------------------------------------------------

constexpr Element kDetails[] = {
    {Kind::Edit, u"Device Start:\nss", cmd::kDeviceStart, -1, kFieldWidth, u"0"},
    {Kind::Edit, u"Block Size:\nsz", cmd::kBlockSize, -1, kFieldWidth, u"0"},
    {Kind::Edit, u"Buffer Start:\nsz", cmd::kBufferStart, -1, kFieldWidth, u"0"},
    {Kind::Label, u"Supply Voltage = 0 V", cmd::kVccLabel},
    {Kind::Slider, u"", cmd::kVccSlider, -1, 70},
};
// The three check boxes must stay first: kSpecificWithoutBank takes only the first three elements,
// so the separator and the 18-pixel Bank edit appear only for a device with banks.
constexpr Element kSpecificWithBank[] = {
    {Kind::CheckBox, u"Sequential read", cmd::kSequentialRead}, {Kind::CheckBox, u"Page mode", cmd::kPageMode},
    {Kind::CheckBox, u"Write protect", cmd::kWriteProtect},     kSeparator,
    {Kind::Edit, u"Bank:\nsz", cmd::kBank, -1, 18, u"0"},
};
// Without banks the panel ends before the separator.
constexpr std::span<const Element> kSpecificWithoutBank{kSpecificWithBank, 3};

// This order must match kMainOperationsPanel (0) and kContactPanel (3) in the header. Those two
// panels are left without elements for the function buttons the header marks them for. Operation
// details is the one panel both justified and centred.
constexpr Panel kDeviceWithBank[] = {
    {u"Main Operations", {}},
    {u"Operation details", kDetails, true, true},
    {u"Specific details", kSpecificWithBank, true},
    {u"Contact", {}},
};
// Copying entries 0, 1 and 3 keeps both layouts identical except for the specific details panel.
constexpr Panel kDeviceWithoutBank[] = {
    kDeviceWithBank[0],
    kDeviceWithBank[1],
    {u"Specific details", kSpecificWithoutBank, true},
    kDeviceWithBank[3],
};

// Application menu ------------------------------------------------------

constexpr CRibbonLayout::Link kMakerLink{u"Meridane on the web", u"https://meridane.example/"};

// The only menu item with described set, so its command's description shows under its text.
constexpr MenuItem kOpenDeviceSub[] = {{u"&Open device...", cmd::kOpenDevice, 2, true}};
constexpr MenuItem kOpenPatternSub[] = {{u"&Open hex file...", cmd::kOpenHex, 2},
                                        {u"&Open bin file...", cmd::kOpenBin, 2}};
constexpr MenuItem kSavePatternSub[] = {
    {u"&Save DUT as HEX file...", cmd::kSaveDutAsHex, 16},
    {u"&Save hex file", cmd::kSaveHex, 4},
    {u"&Save hex file as..", cmd::kSaveHexAs, 5},
    {u"&Save bin file as..", cmd::kSaveBinAs, 5},
};
// Members run text, id, image, key tip, menu key tip, sub-label and sub-items. The first three
// buttons open right-hand lists; the link button has image -1 and kMenuLinkCommand, and it and the
// last two have no sub-items.
constexpr AppButton kAppButtons[] = {
    {u"&Open device", cmd::kOpenDevice, 2, u"n", u"r", u"Open the Calvex devices", kOpenDeviceSub},
    {u"&Open pattern files", cmd::kOpenHex, 2, u"n", u"r", u"Open pattern files", kOpenPatternSub},
    {u"&Save pattern files", cmd::kSaveHex, 2, u"n", u"r", u"Save pattern files", kSavePatternSub},
    {kMakerLink.label, CRibbonLayout::kMenuLinkCommand, -1},
    {u"&Help", cmd::kHelpTopics, 14},
    {u"&Exit the application", cmd::kExit, 0},
};
// Runs the same command as the last main button, under its own text.
constexpr AppButton kAppBottom{u"E&xit", cmd::kExit, 0};

constexpr MenuItem kQuickAccess[] = {{u"Open", cmd::kOpenDevice, 2}, {u"Exit", cmd::kExit, 0}};
// The empty entry with id 0 is the separator between Help Topics and About.
constexpr MenuItem kHelpMenu[] = {{u"&Help Topics", cmd::kHelpTopics}, {u"", 0}, {u"&About Calvex...", cmd::kAbout}};

// Keyboard --------------------------------------------------------------

constexpr int kCtrl = CRibbonLayout::kCtrl;
constexpr int kAlt = CRibbonLayout::kAlt;
constexpr int kShift = CRibbonLayout::kShift;
// modifiers combines Modifier bits, and letter holds the upper-case character only for
// Key::Letter, 0 otherwise. Several commands have two combinations, such as undo on Ctrl+Z and on
// Alt+Backspace.
constexpr Accelerator kAccelerators[] = {
    {kCtrl, Key::Letter, 'N', cmd::kNew},
    {kCtrl, Key::Letter, 'O', cmd::kOpenDevice},
    {kCtrl, Key::Letter, 'H', cmd::kOpenHex},
    {kCtrl, Key::Letter, 'S', cmd::kSave},
    {kCtrl, Key::Letter, 'Z', cmd::kUndo},
    {kAlt, Key::Backspace, 0, cmd::kUndo},
    {kCtrl, Key::Letter, 'X', cmd::kCut},
    {kShift, Key::Delete, 0, cmd::kCut},
    {kCtrl, Key::Letter, 'C', cmd::kCopy},
    {kCtrl, Key::Insert, 0, cmd::kCopy},
    {kCtrl, Key::Letter, 'V', cmd::kPaste},
    {kShift, Key::Insert, 0, cmd::kPaste},
    {CRibbonLayout::kNone, Key::F6, 0, cmd::kNextPane},
    {kShift, Key::F6, 0, cmd::kPreviousPane},
    {CRibbonLayout::kNone, Key::F1, 0, cmd::kHelpTopics},
    {kShift, Key::F1, 0, cmd::kHelpTopics},
};

// Descriptions and tooltips ---------------------------------------------

struct CommandString {
  int id;
  std::u16string_view text;
};
// Each text is the description, a newline, then the tooltip title, which Description and
// TooltipTitle get through Split. The status link's entry has no newline, so its tooltip title is
// empty.
constexpr CommandString kCommandStrings[] = {
    {cmd::kOpenDevice, u"Open an existing document\nOpen"},
    {cmd::kExit, u"Quit the application; prompts to save documents\nExit"},
    {cmd::kHelpTopics, u"List Help topics\nHelp Topics"},
    {cmd::kNewWindow, u"Open another window for the active document\nNew Window"},
    {cmd::kOpenHex, u"Open an existing hex file\nOpen Hex"},
    {cmd::kOpenBin, u"Open an existing binnary file\nOpen bin"},
    {cmd::kSaveHex, u"Save the hex file\nSave hex"},
    {cmd::kSaveBin, u"Save the binnary file\nSave bin"},
    {cmd::kSaveHexAs, u"Save as.. the hex file\nSave as hex file"},
    {cmd::kSaveBinAs, u"Save as.. the binnary file\nSave bin file"},
    {cmd::kSaveDutAsHex, u"Save the DUT as.. the hex file\nSave the DUT buffer content as hex file"},
    {cmd::kEraseDut, u"Erase all the DUT buffer\nErase the DUT buffer"},
    {cmd::kFillDut, u"Fill the buffer with associated parameters\nFill the DUT buffer"},
    {cmd::kFillStart, u"The start address for filling\nFill start address"},
    {cmd::kFillSize, u"The size of the filling arrea\nFill size"},
    {cmd::kFillValue, u"The filling value\nFill value"},
    {cmd::kDutChecksum, u"Calculate the checksum of the entire DUT arrea\nChecksum of the buffer"},
    {cmd::kCopyFromPattern, u"Copy the content of the pattern to the DUT buffer\nCopy from pattern"},
    {cmd::kCopyToPattern, u"Copy the content of the DUT buffer to the pattern\nCopy to pattern"},
    {cmd::kErasePattern, u"Erase all the pattern area\nErase the pattern"},
    {cmd::kPatternChecksum, u"Calculate the checksum of the entire pattern arrea\nChecksum of the pattern"},
    {cmd::kDeviceStart, u"Start address of the device for the operations\nOperations start address"},
    {cmd::kBlockSize, u"The size of transfered data during operations\nOperations data size"},
    {cmd::kBufferStart, u"Start address for the buffer during operations\nBuffer start address"},
    {cmd::kVccSlider, u"Slider for the DUT's VCC\nVCC Control"},
    {cmd::kSequentialRead, u"Sets the sequential mode for read operations\nRead multiple"},
    {cmd::kPageMode, u"Sets the page mode for operations\nWrite by page"},
    {cmd::kWriteProtect, u"Activate the Write Protect pin during operations\nSet the WP"},
    {cmd::kOutputPane, u"Show or hide the message window\nToggle Message Window"},
    {cmd::kCaptionBar, u"Show or hide the caption bar\nToggle Caption Bar"},
    {cmd::kStatusLink, u"Click here to open Meridane Web site and get more information about our products"},
};

}  // namespace

// Cuts at the first newline only: "Start Address:\nss" gives "Start Address:" and "ss", while text
// without a newline comes back whole with an empty key tip.
CRibbonLayout::Caption CRibbonLayout::Split(std::u16string_view text) {
  const std::size_t cut = text.find(u'\n');
  if (cut == std::u16string_view::npos) return {text, {}};
  return {text.substr(0, cut), text.substr(cut + 1)};
}

std::span<const Category> CRibbonLayout::StartCategories() { return kStartCategories; }

Category CRibbonLayout::DeviceCategory(bool withBank) {
  // The explicit span gives both arms of the conditional one type, since one is an array and the
  // other already a span.
  return {u"Device Functions", kDeviceTag, withBank ? std::span<const Panel>(kDeviceWithBank) : kDeviceWithoutBank};
}

std::span<const AppButton> CRibbonLayout::AppButtons() { return kAppButtons; }
const AppButton& CRibbonLayout::AppBottomButton() { return kAppBottom; }
std::span<const MenuItem> CRibbonLayout::QuickAccess() { return kQuickAccess; }
std::span<const MenuItem> CRibbonLayout::HelpMenu() { return kHelpMenu; }
const CRibbonLayout::Link& CRibbonLayout::MakerLink() { return kMakerLink; }
std::span<const Accelerator> CRibbonLayout::Accelerators() { return kAccelerators; }

// A linear search that returns the first entry with the id. An unknown id gives an empty view,
// which Split turns into an empty description and an empty title.
std::u16string_view CRibbonLayout::CommandText(int id) {
  for (const CommandString& entry : kCommandStrings) {
    if (entry.id == id) return entry.text;
  }
  return {};
}
