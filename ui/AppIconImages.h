// The application icon as PNG images of several sizes, rendered from
// data/icons/calvex.svg when the program is built.
#pragma once

#include <cstddef>
#include <span>

struct CAppIconImage {
  int size;  ///< width and height in pixels
  const unsigned char* png;
  std::size_t length;
};

/// Smallest first.
std::span<const CAppIconImage> AppIconImages();
