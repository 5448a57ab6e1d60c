// A pattern file opened for reading: buffered, with a line reader for HEX
// files that returns lines of any length.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CInputFile {
 public:
  CInputFile() = default;
  CInputFile(const CInputFile&) = delete;
  CInputFile& operator=(const CInputFile&) = delete;
  ~CInputFile() { Close(); }

  /// Opens the file at a UTF-8 path; false when it cannot be opened for
  /// reading or is a folder.
  bool Open(const std::string& path);
  /// Reads from a descriptor that stays open afterwards (standard input).
  void Attach(int fd);
  void Close();

  /// False at the end of the file; otherwise one whole line, its line end
  /// included, however long it is.
  bool ReadLine(std::string& line);
  /// Reads up to count bytes; fewer only at the end of the file.
  std::size_t Read(char* data, std::size_t count);

 private:
  bool Fill();

  int fd_ = -1;
  bool owned_ = false;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
};
