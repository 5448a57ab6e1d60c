/*
 * Buffers reads from a POSIX descriptor in a 256 KiB buffer that is allocated on the first Fill.
 * ReadLine and Read both take bytes from pos_ up to end_ and call Fill when the buffer is used up,
 * so the two can be mixed on one file. Open owns its descriptor and Close closes it; an attached
 * descriptor is only forgotten.
 */
#include "patterns/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
constexpr std::size_t kBufferSize = 256 * 1024;
}

bool CInputFile::Open(const std::string& path) {
  Close();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // A folder can be opened read-only, so it is rejected here rather than failing at the first
  // read.
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  owned_ = true;
  return true;
}

void CInputFile::Attach(int fd) {
  Close();
  fd_ = fd;
  owned_ = false;
}

void CInputFile::Close() {
  if (owned_ && fd_ >= 0) ::close(fd_);
  fd_ = -1;
  owned_ = false;
  pos_ = end_ = 0;
}

// A read error ends the file like its end does: what was read so far counts.
bool CInputFile::Fill() {
  if (fd_ < 0) return false;
  if (buffer_.empty()) buffer_.resize(kBufferSize);
  for (;;) {
    const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
    // A read cut off by a signal is retried; only other errors end the file.
    if (got < 0 && errno == EINTR) continue;
    pos_ = 0;
    end_ = got > 0 ? static_cast<std::size_t>(got) : 0;
    return end_ > 0;
  }
}

bool CInputFile::ReadLine(std::string& line) {
  line.clear();
  for (;;) {
    // A last line without a line feed is still returned once; the call after it returns false.
    if (pos_ == end_ && !Fill()) return !line.empty();
    const char* start = buffer_.data() + pos_;
    const auto* nl = static_cast<const char*>(std::memchr(start, '\n', end_ - pos_));
    if (nl) {
      const auto taken = static_cast<std::size_t>(nl - start) + 1;
      line.append(start, taken);
      pos_ += taken;
      return true;
    }
    // No line feed in the buffered bytes: they are kept and the buffer is refilled, so a line can
    // span any number of fills.
    line.append(start, end_ - pos_);
    pos_ = end_;
  }
}

std::size_t CInputFile::Read(char* data, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    if (pos_ == end_ && !Fill()) break;
    // Copies what is buffered and refills until count bytes are copied or the file ends.
    const std::size_t n = std::min(count - done, end_ - pos_);
    std::memcpy(data + done, buffer_.data() + pos_, n);
    pos_ += n;
    done += n;
  }
  return done;
}
