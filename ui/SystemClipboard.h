// The system clipboard behind the clipboard port. Taking it over always
// empties it and giving it back cannot fail, so only opening and handing
// over the text can.
#pragma once

#include "app/ports/Clipboard.h"

class CSystemClipboard : public CClipboard {
 public:
  bool Open() override;
  bool Empty() override;
  bool SetUnicodeText(const std::u16string& text) override;
  bool Close() override;
};
