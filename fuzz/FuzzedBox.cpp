/*
 * Gives the host a link over a driver that reads this input, runs the box search on it, then
 * builds the hardware object over that link.
 */
#include "fuzz/FuzzedBox.h"

#include <memory>

#include "app/host/Host.h"
#include "box/Hardware.h"
#include "box/UsbLink.h"
#include "fuzz/FuzzedBoxDriver.h"

FuzzedBox::FuzzedBox(const std::uint8_t* data, std::size_t size) {
  Host().SetLink(std::make_unique<CUsbLink>(std::make_unique<FuzzedBoxDriver>(data, size)));
  Host().Link()->FindBox();
  Host().SetHardware(std::make_unique<CHardware>(*Host().Link()));
}

FuzzedBox::~FuzzedBox() {
  // The hardware goes first because it was built on the link that goes next.
  Host().SetHardware(nullptr);
  Host().SetLink(nullptr);
}
