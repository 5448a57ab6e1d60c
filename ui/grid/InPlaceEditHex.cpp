/*
 * Refuses printable characters other than hex digits, while control keys such as Tab, Enter,
 * Escape and Backspace still pass.
 */
#include "ui/grid/InPlaceEditHex.h"

bool CInPlaceEditHex::IsCharAllowed(char16_t c) const {
  const bool printable = c >= 0x20 && c != 0x7F;
  return !printable || CHexGridModel::IsHexDigit(c);
}
