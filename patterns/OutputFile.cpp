/*
 * Writes a pattern file through a 256 KiB buffer onto a POSIX descriptor. Create makes a hidden
 * temporary file beside the target, and Commit flushes, closes and renames it over the target,
 * while Discard or the destructor deletes it. failed_ records the first write failure; after that
 * every Write does nothing, and Commit reports it. An attached descriptor is written the same way
 * but is never closed or renamed.
 */
#include "patterns/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kBufferSize = 256 * 1024;

// The mode a newly created file would get: the old file's, else the usual
// 0666 less the umask (mkstemp itself gives 0600).
mode_t ModeFor(const std::string& path) {
  struct stat st {};
  // An existing file's permission bits are kept across the rename.
  if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  // The umask can only be read by setting it, so it is set to 0 and restored on the next line.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool COutputFile::Create(const std::string& path) {
  Discard();
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Example: "/data/p.hex" becomes "/data/.p.hex.XXXXXX", whose X's mkostemp replaces; the same
  // folder keeps the rename on one file system.
  std::string temp = folder + "." + name + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  ::fchmod(fd, ModeFor(path));
  fd_ = fd;
  owned_ = true;
  failed_ = false;
  path_ = path;
  tempPath_ = temp;
  buffer_.reserve(kBufferSize);
  return true;
}

void COutputFile::Attach(int fd) {
  Discard();
  fd_ = fd;
  owned_ = false;
  failed_ = false;
  buffer_.reserve(kBufferSize);
}

void COutputFile::Write(const char* data, std::size_t count) {
  if (failed_) return;
  // The buffer is flushed before it would pass its size; when that flush fails these bytes are
  // dropped.
  if (buffer_.size() + count > kBufferSize && !Flush()) return;
  // A block at least as large as the buffer is written at once rather than appended.
  if (count >= kBufferSize) {
    buffer_.assign(data, data + count);
    Flush();
    return;
  }
  buffer_.insert(buffer_.end(), data, data + count);
}

bool COutputFile::Flush() {
  std::size_t done = 0;
  while (!failed_ && done < buffer_.size()) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as a failure, so the loop cannot spin.
    if (n <= 0)
      failed_ = true;
    else
      done += static_cast<std::size_t>(n);
  }
  buffer_.clear();
  return !failed_;
}

bool COutputFile::Commit() {
  if (fd_ < 0) return false;
  bool ok = Flush();
  // An attached descriptor stays open and has no temporary file to rename.
  if (!owned_) {
    fd_ = -1;
    return ok;
  }
  ok = ::close(fd_) == 0 && ok;
  fd_ = -1;
  owned_ = false;
  // The rename happens only when the flush and the close both succeeded; otherwise the temporary
  // file is deleted and the target stays as it was.
  ok = ok && ::rename(tempPath_.c_str(), path_.c_str()) == 0;
  if (!ok) ::unlink(tempPath_.c_str());
  tempPath_.clear();
  return ok;
}

void COutputFile::Discard() {
  if (owned_ && fd_ >= 0) {
    ::close(fd_);
    ::unlink(tempPath_.c_str());
  }
  fd_ = -1;
  owned_ = false;
  tempPath_.clear();
  buffer_.clear();
}
