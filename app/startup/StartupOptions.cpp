/*
 * Arguments are read in order. A later --box= replaces an earlier one, any other argument led by
 * '-' fails, and a lone "-" is taken as the file.
 */
#include "app/startup/StartupOptions.h"

#include "app/text/Format.h"

bool CStartupOptions::Parse(const std::vector<std::string>& args) {
  constexpr std::string_view kBox = "--box=";
  for (const std::string& a : args) {
    if (a.starts_with(kBox)) {
      box_ = a.substr(kBox.size());
    } else if (a.size() > 1 && a[0] == '-') {
      error_ = "calvex: unknown option " + a + "\n";
      return false;
    } else if (file_) {
      error_ = "calvex: only one file can be opened at start-up\n";
      return false;
    } else {
      file_ = calvex::FromUtf8(a);
    }
  }
  return true;
}
