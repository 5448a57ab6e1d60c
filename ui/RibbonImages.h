// The ribbon's image strips: small (16 x 16) and large (32 x 32) images
// shared by every category, and the panel images. Plug-ins choose indices
// for their functions, so any index is accepted; one without a picture gets
// a plain placeholder.
#pragma once

#include <wx/bitmap.h>

class CRibbonImages {
 public:
  static constexpr int kSmallCount = 18;
  static constexpr int kLargeCount = 20;
  static constexpr int kPanelCount = 18;
  static constexpr int kSmallSize = 16;
  static constexpr int kLargeSize = 32;

  static wxBitmap Small(int index) { return Image(index, kSmallCount, kSmallSize); }
  static wxBitmap Large(int index) { return Image(index, kLargeCount, kLargeSize); }
  static wxBitmap PanelImage(int index) { return Image(index, kPanelCount, kSmallSize); }
  /// The application button's picture.
  static wxBitmap AppButton();

 private:
  static wxBitmap Image(int index, int count, int size);
};
