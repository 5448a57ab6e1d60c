/*
 * Builds file-dialog requests for opening and saving documents and passes them to the given
 * CFilePrompt. RequestFor fills in the type's extension and filters, and both AskOpen and AskSave
 * start from that request. AskOpen also moves the process into the type's initial folder for as
 * long as the dialog is open, using a scoped CFolderChange. AskSave adds the type's extension to a
 * returned name that has none.
 */
#include "app/documents/OpenPrompt.h"

#include <unistd.h>

#include <climits>

#include "app/text/Format.h"

namespace {

/// The current folder for the length of one dialog, given back after when
/// the change succeeded.
class CFolderChange {
 public:
  explicit CFolderChange(const std::u16string& folder) {
    char buffer[PATH_MAX];
    // When the current folder cannot be read, the folder is not changed, so there is nothing to go
    // back to later.
    if (::getcwd(buffer, sizeof buffer) == nullptr) return;
    previous_ = buffer;
    changed_ = ::chdir(calvex::ToUtf8(folder).c_str()) == 0;
  }
  ~CFolderChange() {
    // Goes back only when the constructor actually entered the new folder.
    if (changed_ && ::chdir(previous_.c_str()) != 0) changed_ = false;
  }
  CFolderChange(const CFolderChange&) = delete;
  CFolderChange& operator=(const CFolderChange&) = delete;
  bool Changed() const { return changed_; }

 private:
  std::string previous_;
  bool changed_ = false;
};

}  // namespace

COpenPrompt::COpenPrompt(CFilePrompt& prompt, std::u16string programFolder, std::u16string devicesFolder,
                         std::u16string patternsFolder)
    : prompt_(prompt),
      programFolder_(std::move(programFolder)),
      devicesFolder_(std::move(devicesFolder)),
      patternsFolder_(std::move(patternsFolder)) {}

std::u16string COpenPrompt::InitialFolder(CDocument::Type type) const {
  // The two texts are joined as they are, with no separator added; a result longer than kMaxFolder
  // characters keeps only its first 260.
  std::u16string folder = programFolder_ + (type == CDocument::Type::Device ? devicesFolder_ : patternsFolder_);
  if (folder.size() > kMaxFolder) folder.resize(kMaxFolder);
  return folder;
}

CFilePrompt::Request COpenPrompt::RequestFor(CDocument::Type type) const {
  const CDocumentType& t = CDocumentType::Of(type);
  CFilePrompt::Request request;
  request.extension = t.FieldText(CDocumentType::Extension);
  request.filters = {{t.FieldText(CDocumentType::FilterName), t.FilePattern()}, {kAllFiles, kAllFilesPattern}};
  return request;
}

std::optional<std::u16string> COpenPrompt::AskOpen(CDocument::Type type) const {
  CFilePrompt::Request request = RequestFor(type);
  request.title = kOpenTitle;
  const std::u16string folder = InitialFolder(type);
  // Lives until Ask returns, so the dialog runs with the folder already entered.
  const CFolderChange change(folder);
  // A folder that cannot be entered leaves the dialog where it likes.
  if (change.Changed()) request.folder = folder;
  return prompt_.Ask(request);
}

std::optional<std::u16string> COpenPrompt::AskSave(CDocument::Type type, const std::u16string& fileName) const {
  CFilePrompt::Request request = RequestFor(type);
  request.save = true;
  request.title = kSaveTitle;
  request.fileName = fileName;
  std::optional<std::u16string> path = prompt_.Ask(request);
  // A name typed without an extension takes the type's.
  if (path) {
    const std::size_t slash = path->rfind(u'/');
    // Only the text after the last slash is checked for a dot: "docs.v2/report" gets the extension
    // added, while "report.txt" is left as it is.
    if (path->find(u'.', slash == std::u16string::npos ? 0 : slash + 1) == std::u16string::npos) {
      *path += request.extension;
    }
  }
  return path;
}
