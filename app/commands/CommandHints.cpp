/*
 * Chooses the caption-bar hint to show after a command from a fixed table, rotating through each
 * command's hints by counting uses per table row. The counts sit in a vector parallel to the
 * table, so a row's index picks both its hint and its counter.
 */
#include "app/commands/CommandHints.h"

#include "app/commands/CommandIds.h"

namespace {

constexpr char16_t kSaveDutAsHex[] = u"To save the data into a file, use \"Save DUT as HEX\" function";
constexpr char16_t kUseVerify[] =
    u"To compare the content of the buffer with the content of the DUT memory, use \"Verify\"";
constexpr char16_t kChecksumValue[] =
    u"In the output windows you may see the checksum value (the mathematical sum of all words)";
constexpr char16_t kEditable[] = u"This tab may be edited if desired";
constexpr char16_t kUseWithDut[] = u"If you want to use this data with the DUT memory, use \"Copy to buffer\"";
constexpr char16_t kLoadAnother[] = u"You may now load another pattern file";

// Row order matters: it is the display order, since ties in use go to the earlier row. Rows may
// share one text.
constexpr CCommandHints::Hint kHints[] = {
    {cmd::kDutChecksum,
     u"If the checksum (in output window) is as expected you may \"Write\" the content into the memory"},
    {cmd::kDutChecksum, kUseVerify},
    {cmd::kDutChecksum, kSaveDutAsHex},
    {cmd::kDutChecksum, kChecksumValue},
    {cmd::kPatternChecksum,
     u"If the checksum is as expected you may move the data to the DUT tab using the \"Copy to buffer\" command"},
    {cmd::kPatternChecksum, u"To save the data into a file, use \"Save hex as\" function"},
    {cmd::kPatternChecksum, kChecksumValue},
    {cmd::kEraseDut, kUseVerify},
    {cmd::kEraseDut, u"To erase the content of the memory use \"Write\""},
    {cmd::kEraseDut, kEditable},
    {cmd::kErasePattern, u"Try saving the data using \"Save\" or \"Save as...\" commands"},
    {cmd::kErasePattern, u"You may copy the data into the buffer using \"Copy to buffer\""},
    {cmd::kErasePattern, kEditable},
    {cmd::kFillDut,
     u"It's a good idea to run a \"Checksum\" in order to know what to expect in case of executing a \"Write\""},
    {cmd::kDeviceRead, kSaveDutAsHex},
    {cmd::kDeviceRead, u"If you want to move the data into the file tab, use \"Copy to pattern\""},
    {cmd::kDeviceRead, u"It's a good idea to run a \"Checksum\""},
    {cmd::kDeviceWrite, u"It's a good idea to use the \"Verify\" command"},
    {cmd::kDeviceVerify, u"Check if there are any errors in marked with red in the buffer tab"},
    {cmd::kOpenDevice, u"Please insert the device in the test socket: Pin #1 marked by Red LED"},
    {cmd::kOpenHex, kUseWithDut},
    {cmd::kOpenHex, kEditable},
    {cmd::kOpenBin, kUseWithDut},
    {cmd::kOpenBin, kEditable},
    {cmd::kSaveHex, kLoadAnother},
    {cmd::kSaveBin, kLoadAnother},
    {cmd::kSaveHexAs, kLoadAnother},
    {cmd::kSaveBinAs, kLoadAnother},
};

}  // namespace

// One zeroed counter per table row.
CCommandHints::CCommandHints() : uses_(std::size(kHints), 0) {}

std::span<const CCommandHints::Hint> CCommandHints::Table() { return kHints; }

std::optional<std::u16string_view> CCommandHints::Next(int id) {
  // The least used hint of the command; the earlier one of equally used ones.
  std::optional<std::size_t> chosen;
  for (std::size_t i = 0; i < uses_.size(); ++i) {
    // Rows of other commands and worn-out rows are never candidates.
    if (kHints[i].id != id || uses_[i] >= kWornOut) continue;
    // The strict < keeps the earliest of equal counts. E.g. kDutChecksum has four rows: calls one
    // to four pick the rows with count 0 in table order, and the fifth finds all of them at 1 and
    // returns the first again.
    if (!chosen || uses_[i] < uses_[*chosen]) chosen = i;
  }
  // An id with no rows, such as kSave, gives none.
  if (!chosen) return std::nullopt;
  // Counts stop at kWornOut because such rows are no longer picked, so the uint32 never nears its
  // limit.
  ++uses_[*chosen];
  return kHints[*chosen].text;
}
