// The program as calvex-cli sets it up for a fuzz target: the console's main
// window, no settings (the handlers folder beside the executable), and a
// user who says nothing and always takes the way out.
#pragma once

#include "cli/ConsoleWindow.h"
#include "fuzz/QuietUser.h"

class FuzzSession {
 public:
  FuzzSession();
  ~FuzzSession();
  FuzzSession(const FuzzSession&) = delete;
  FuzzSession& operator=(const FuzzSession&) = delete;

 private:
  QuietUser user_;
  CConsoleWindow window_;
};
