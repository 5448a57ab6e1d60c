// The host's box for one input: a link over FuzzedBoxDriver, found as at
// start-up, with the socket's hardware object; both go with this object.
#pragma once

#include <cstddef>
#include <cstdint>

class FuzzedBox {
 public:
  FuzzedBox(const std::uint8_t* data, std::size_t size);
  ~FuzzedBox();
  FuzzedBox(const FuzzedBox&) = delete;
  FuzzedBox& operator=(const FuzzedBox&) = delete;
};
