// A file-prompt port that answers from a script and keeps every request.
#pragma once

#include <unistd.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/ports/FilePrompt.h"

class ScriptedPrompt : public CFilePrompt {
 public:
  std::optional<std::u16string> Ask(const Request& request) override {
    requests.push_back(request);
    char buffer[4096];
    cwdDuringDialog = ::getcwd(buffer, sizeof buffer) ? buffer : "";
    if (answers.empty()) return std::nullopt;
    std::optional<std::u16string> a = answers.front();
    answers.pop_front();
    return a;
  }

  /// One answer a dialog; none left is a cancel.
  std::deque<std::optional<std::u16string>> answers;
  std::vector<Request> requests;
  /// The process's current folder while the last dialog was open.
  std::string cwdDuringDialog;
};
