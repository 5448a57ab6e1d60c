// A file of the fuzzer's input, for the entry points that take a path: one
// name per process, rewritten for each input and removed at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

class ScratchFile {
 public:
  /// A file named `name` in a folder of this process's own.
  explicit ScratchFile(const std::string& name);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  /// Writes the bytes as the whole file and gives its path.
  std::u16string Write(const std::uint8_t* data, std::size_t size) const;
  /// The folder, which holds nothing but the file.
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::filesystem::path path_;
};
