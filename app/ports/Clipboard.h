#pragma once

#include <string>

/**
 * The clipboard port: the four steps of handing text to the system clipboard,
 * each of which can fail. The desktop program implements it with the system
 * clipboard, tests with a fake that fails where told.
 */
class CClipboard {
 public:
  virtual ~CClipboard() = default;

  /// Takes the clipboard for this program.
  virtual bool Open() = 0;
  /// Drops whatever the clipboard held.
  virtual bool Empty() = 0;
  /// Hands the text over as Unicode text; the clipboard keeps its own copy.
  virtual bool SetUnicodeText(const std::u16string& text) = 0;
  /// Gives the clipboard back.
  virtual bool Close() = 0;
};
