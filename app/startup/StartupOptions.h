// The desktop program's command line: --box=VALUE (as calvex-cli takes it)
// and at most one file to open.
#pragma once

#include <optional>
#include <string>
#include <vector>

class CStartupOptions {
 public:
  static constexpr char kUsage[] = "usage: calvex [--box=usb|sim[:key=value,...]] [FILE.dev|FILE.hex|FILE.bin]\n";

  /// False, with the reason in Error(), for an unknown option or a second file.
  bool Parse(const std::vector<std::string>& args);

  /// The --box value; empty means a real box.
  const std::string& Box() const { return box_; }
  /// The file named on the command line, if any.
  const std::optional<std::u16string>& File() const { return file_; }
  const std::string& Error() const { return error_; }

 private:
  std::string box_;
  std::optional<std::u16string> file_;
  std::string error_;
};
