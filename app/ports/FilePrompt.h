#pragma once

#include <optional>
#include <string>
#include <vector>

/**
 * The file-prompt port: the platform's open-file and save-file dialogs. The
 * desktop program shows the real dialogs; tests answer from a script.
 */
class CFilePrompt {
 public:
  /// One entry of a dialog's type list: the text shown and its file pattern.
  struct Filter {
    std::u16string text;
    std::u16string pattern;
  };

  /// What a dialog shows. An empty folder leaves the dialog in its own
  /// default folder.
  struct Request {
    bool save = false;
    std::u16string title;
    std::u16string folder;
    std::u16string fileName;
    std::u16string extension;
    std::vector<Filter> filters;
  };

  virtual ~CFilePrompt() = default;
  /// The chosen file, or none when the user cancelled. An open dialog only
  /// returns files that exist.
  virtual std::optional<std::u16string> Ask(const Request& request) = 0;
};
