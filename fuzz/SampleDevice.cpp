/*
 * Keeps one device document open and reopens it only when a different part name is asked for. A
 * part that fails to open aborts the process.
 */
#include "fuzz/SampleDevice.h"

#include <cstdio>
#include <cstdlib>

#include "app/host/Host.h"
#include "app/text/Format.h"

CDeviceDocument& SampleDevice::Use(const std::u16string& name) {
  // A repeated name returns the open document without reloading it, so properties set on it carry
  // over to the next input.
  if (name == name_) return doc_;
  name_ = name;
  doc_.Close();
  if (!doc_.Open(Host().ProgramFolder() + u"Devices/" + name + u".dev")) {
    std::fprintf(stderr, "the sample device %s does not open\n", calvex::ToUtf8(name).c_str());
    std::abort();
  }
  return doc_;
}
