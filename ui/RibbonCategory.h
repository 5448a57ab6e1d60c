// A ribbon category that carries the tag it is found by.
#pragma once

#include <wx/ribbon/page.h>

class CRibbonCategory : public wxRibbonPage {
 public:
  CRibbonCategory(wxRibbonBar* bar, const wxString& label, int tag) : wxRibbonPage(bar, wxID_ANY, label), tag_(tag) {}
  int Tag() const { return tag_; }

 private:
  int tag_;
};
