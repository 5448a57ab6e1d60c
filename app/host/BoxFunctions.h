// The box functions of the plug-in API, for its exported wrappers: each acts
// on the host's USB link or hardware object and gives the exported result.
#pragma once

#include <cstdint>

namespace calvex::boxapi {

/// 1 pipes open; 0 not, or no link.
int OpenPipes();
/// 1 closed; 0 when there is no link.
int ClosePipes();
/// 0 always (also when there is no link).
int ReadBuffer(const std::uint8_t* request, int requestLength, std::uint8_t* reply, int replyLength);
/// 1 when the last ReadBuffer got its whole reply; 0 otherwise (no link,
/// a request too long, a failed or short exchange).
int LastExchangeComplete();
/// Nothing happens without the hardware object.
void SetVCC(int millivolts);
void SetConfig(int a, int b, int c, int d, int e);
/// 0 without the hardware object or when the pipes do not open.
int ReadPin();
int OpensShorts(int mask);

}  // namespace calvex::boxapi
