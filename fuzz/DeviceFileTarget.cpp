// A device description opened as the program opens a user's file: read,
// checked, set up (operation settings, DUT buffer), its handlers bound and
// their hooks called, then closed. Built twice: with the real plug-ins in
// the handlers folder, and with an empty handlers folder.
#include <cstddef>
#include <cstdint>

#include "app/host/HandlerLoader.h"
#include "app/host/Host.h"
#include "app/text/Format.h"
#include "device/DeviceDocument.h"
#include "fuzz/FuzzSession.h"
#include "fuzz/HeldPlugins.h"
#include "fuzz/ScratchFile.h"

namespace {

struct Target {
  Target() {
#ifndef CALVEX_FUZZ_WITH_PLUGINS
    Host().Loader().OverrideFolder(calvex::FromUtf8(file.Folder().string()));
#endif
  }
  FuzzSession session;
  ScratchFile file{"device.dev"};
#ifdef CALVEX_FUZZ_WITH_PLUGINS
  HeldPlugins plugins;
#endif
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Target target;
  CDeviceDocument doc;
  if (doc.Open(target.file.Write(data, size))) doc.Close();
#ifdef CALVEX_FUZZ_WITH_PLUGINS
  target.plugins.Check();
#endif
  return 0;
}
