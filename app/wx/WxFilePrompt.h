#pragma once

#include "app/ports/FilePrompt.h"

/// The file-prompt port with the platform's file dialogs.
class CWxFilePrompt : public CFilePrompt {
 public:
  std::optional<std::u16string> Ask(const Request& request) override;
};
