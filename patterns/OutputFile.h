// A pattern file being written. A named file is written as a new temporary
// file in the same folder and renamed over the old one only once all of it
// has been written, so a save that fails part way leaves the old file as it
// was.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class COutputFile {
 public:
  COutputFile() = default;
  COutputFile(const COutputFile&) = delete;
  COutputFile& operator=(const COutputFile&) = delete;
  /// An uncommitted file is discarded.
  ~COutputFile() { Discard(); }

  /// Creates the temporary file beside the UTF-8 path; false when the folder
  /// does not allow it.
  bool Create(const std::string& path);
  /// Writes straight to a descriptor that stays open (standard output).
  void Attach(int fd);

  /// Buffered; a failure is kept and reported by Commit.
  void Write(const char* data, std::size_t count);
  /// Writes what is buffered and puts the file in place; false when any
  /// write, the close or the rename failed (the temporary file is removed).
  bool Commit();
  /// Drops the temporary file, if any.
  void Discard();

 private:
  bool Flush();

  int fd_ = -1;
  bool owned_ = false;
  bool failed_ = false;
  std::string path_;
  std::string tempPath_;
  std::vector<char> buffer_;
};
