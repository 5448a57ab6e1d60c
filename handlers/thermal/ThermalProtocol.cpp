/*
 * Builds the address-probe request and maps a bank number to its bank-select bus address.
 */
#include "ThermalProtocol.h"

namespace thermal {

bus::Request ProbeRequest(std::uint8_t address) {
  bus::Request r = bus::MakeRequest(kProbe, 0, 0);
  r[5] = address;
  return r;
}

std::uint8_t BankAddress(int bank) { return bank == 0 ? kBank0Address : kBank1Address; }

}  // namespace thermal
