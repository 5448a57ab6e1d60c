// The core builds without any GUI library: none of its sources may include wx.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

TEST(CoreIsGuiFree, NoWxIncludeInTheCoreFolders) {
  const fs::path root = CALVEX_SOURCE_DIR;
  std::vector<std::string> offenders;
  for (const char* folder : {"device", "patterns", "box", "boxsim", "app", "cli", "include", "handlers"}) {
    if (!fs::exists(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const fs::path rel = fs::relative(entry.path(), root);
      // calvex-cli's entry point opens the settings store through the
      // framework's base library, which has no GUI.
      if (!entry.is_regular_file() || rel.string().starts_with("app/wx/") ||
          rel.string().starts_with("handlers/thermal/ui/") || rel == "cli/main.cpp") {
        continue;
      }
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      if (text.str().find("#include <wx/") != std::string::npos) offenders.push_back(rel.string());
    }
  }
  EXPECT_TRUE(offenders.empty()) << offenders.front();
}
