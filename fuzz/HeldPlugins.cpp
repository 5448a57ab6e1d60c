#include "fuzz/HeldPlugins.h"

#include <cstdio>
#include <cstdlib>

#include "app/host/DeviceHandlers.h"
#include "app/host/HandlerLoader.h"
#include "app/host/Host.h"
#include "app/text/Format.h"

namespace {

[[noreturn]] void Lost(const std::u16string& name, const char* what) {
  std::fprintf(stderr, "plug-in %s: %s\n", calvex::ToUtf8(name).c_str(), what);
  std::abort();
}

}  // namespace

// Spelled unlike the sample descriptions, so that the count of each name is
// the hold's alone while a sample device is open.
HeldPlugins::HeldPlugins() : names_{u"twinline", u"triline", u"kt9120", u"kt9140"} {
  for (const std::u16string& name : names_) {
    if (!Host().Loader().Load(name)) Lost(name, "does not load");
  }
  Check();
}

void HeldPlugins::Check() const {
  for (const std::u16string& name : names_) {
    if (Host().Loader().Loads(name) != 1) Lost(name, "the hold on it was released");
    if (!Host().Handlers().Find(name)) Lost(name, "its handler is gone");
  }
}
