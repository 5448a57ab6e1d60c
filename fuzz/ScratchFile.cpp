/*
 * The folder is named after the process ID in the temporary directory, created by the constructor
 * and removed with its contents by the destructor. Write truncates and rewrites the one file each
 * time and aborts when the bytes cannot be flushed.
 */
#include "fuzz/ScratchFile.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/text/Format.h"

ScratchFile::ScratchFile(const std::string& name)
    : folder_(std::filesystem::temp_directory_path() / ("calvex-fuzz-" + std::to_string(::getpid()))),
      path_(folder_ / name) {
  std::filesystem::create_directories(folder_);
}

ScratchFile::~ScratchFile() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(folder_, ignored);
}

std::u16string ScratchFile::Write(const std::uint8_t* data, std::size_t size) const {
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Aborts rather than returning a path to a file that does not hold the input.
  if (!out.flush()) {
    std::fprintf(stderr, "cannot write %s\n", path_.c_str());
    std::abort();
  }
  return calvex::FromUtf8(path_.string());
}
