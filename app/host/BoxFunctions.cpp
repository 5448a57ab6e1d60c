#include "app/host/BoxFunctions.h"

#include "app/host/Host.h"
#include "box/BoxCommands.h"
#include "box/Hardware.h"
#include "box/UsbLink.h"

namespace calvex::boxapi {

int OpenPipes() { return Host().Link() ? Host().Link()->OpenPipes() : 0; }

int ClosePipes() { return Host().Link() ? Host().Link()->ClosePipes() : 0; }

namespace {

// Whether the last exchange of a plug-in carried its whole reply; plug-ins
// ask right after their ReadBuffer, on the one thread that runs them.
bool lastExchangeComplete = false;

}  // namespace

int ReadBuffer(const std::uint8_t* request, int requestLength, std::uint8_t* reply, int replyLength) {
  lastExchangeComplete = false;
  if (!Host().Link()) return 0;
  return box::ReadBuffer(*Host().Link(), request, requestLength, reply, replyLength, &lastExchangeComplete);
}

int LastExchangeComplete() { return lastExchangeComplete ? 1 : 0; }

void SetVCC(int millivolts) {
  if (Host().Hardware()) Host().Hardware()->SetVCC(millivolts);
}

void SetConfig(int a, int b, int c, int d, int e) {
  if (Host().Hardware()) Host().Hardware()->SetConfig(a, b, c, d, e);
}

int ReadPin() {
  if (!Host().Hardware() || !OpenPipes()) return 0;
  return Host().Hardware()->ReadPin();
}

int OpensShorts(int mask) {
  if (!Host().Hardware() || !OpenPipes()) return 0;
  return Host().Hardware()->OpensShorts(mask);
}

}  // namespace calvex::boxapi
