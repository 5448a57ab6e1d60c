/*
 * Attaches the quiet user, no settings and the console window to the host. The destructor detaches
 * the window, then the user.
 */
#include "fuzz/FuzzSession.h"

#include "app/host/Host.h"

FuzzSession::FuzzSession() {
  Host().AttachUi(&user_);
  Host().AttachSettings(nullptr);
  Host().AttachMainWindow(&window_);
}

FuzzSession::~FuzzSession() {
  Host().AttachMainWindow(nullptr);
  Host().AttachUi(nullptr);
}
