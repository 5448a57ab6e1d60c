#include "ui/PropertiesWnd.h"

CPropertiesWnd::CPropertiesWnd(wxWindow* parent) : wxPanel(parent, wxID_ANY) {}
