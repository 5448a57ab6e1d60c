#pragma once

#include "CalvexPlatform.h"

namespace bus {

/// Shows the wait cursor for the life of a device function.
class CWaitCursor {
 public:
  CWaitCursor() { CalvexWaitCursor(1); }
  ~CWaitCursor() { CalvexWaitCursor(0); }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
};

}  // namespace bus
