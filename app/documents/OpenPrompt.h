// The open and save-as prompts of the document types: which folder, title
// and file types the dialog shows.
#pragma once

#include <optional>
#include <string>

#include "app/documents/DocumentType.h"
#include "app/ports/FilePrompt.h"

class COpenPrompt {
 public:
  static constexpr char16_t kOpenTitle[] = u"Open";
  static constexpr char16_t kSaveTitle[] = u"Save As";
  static constexpr char16_t kAllFiles[] = u"All Files (*.*)";
  static constexpr char16_t kAllFilesPattern[] = u"*";
  static constexpr std::size_t kMaxFolder = 260;

  /// devicesFolder and patternsFolder are the settings' texts, appended to
  /// the program folder as they are.
  COpenPrompt(CFilePrompt& prompt, std::u16string programFolder, std::u16string devicesFolder,
              std::u16string patternsFolder);

  /// The folder the prompt of that type starts in.
  std::u16string InitialFolder(CDocument::Type type) const;
  /// Asks for an existing file of the type. The process's current folder is
  /// the initial folder while the dialog is open and is given back after.
  std::optional<std::u16string> AskOpen(CDocument::Type type) const;
  /// Asks for a file name to save a document of the type under; a name
  /// without an extension gets the type's.
  std::optional<std::u16string> AskSave(CDocument::Type type, const std::u16string& fileName) const;

 private:
  CFilePrompt::Request RequestFor(CDocument::Type type) const;

  CFilePrompt& prompt_;
  std::u16string programFolder_;
  std::u16string devicesFolder_;
  std::u16string patternsFolder_;
};
