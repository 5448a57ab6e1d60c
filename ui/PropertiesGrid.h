// The property grid of the properties pane, with its description box below.
//
// The framework's grid manager lays the description box out from the width
// it last laid itself out at, which before its first size event is a
// placeholder, and makes the box's texts 6 pixels narrower than itself; GTK
// refuses the negative widths both give. It also keeps the box as tall as
// its first layout made it, whatever the window's size later, and lets the
// box's texts hang out below a window too short for them. So the box comes
// on after the first real layout, a size too narrow for it is not laid out
// at all, its height follows the window's, and a window too short for it
// goes without it.
#pragma once

#include <wx/propgrid/manager.h>

class CPropertiesGrid : public wxPropertyGridManager {
 public:
  /// The narrowest width the description box's texts fit in.
  static constexpr int kNarrowest = 8;
  /// Lines of text the description box has room for: the name and two
  /// lines of description, with the box's margins; at least its name.
  static constexpr int kDescriptionLines = 4;
  static constexpr int kLeastDescriptionLines = 2;
  /// A window shorter than this many lines shows no description box.
  static constexpr int kRoomLines = 5;

  /// style as for the framework's manager; wxPG_DESCRIPTION takes effect at
  /// the first layout.
  CPropertiesGrid(wxWindow* parent, wxWindowID id, const wxSize& size, long style);

  /// The description box's height in a grid window of that height: a third
  /// of the window, within its least and most lines.
  static int DescriptionHeight(int height, int lineHeight);

 private:
  void OnSize(wxSizeEvent& event);

  bool wantsDescription_;
};
