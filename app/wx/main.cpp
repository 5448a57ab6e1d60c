// The desktop program's entry point.
#include "app/wx/CalvexApp.h"

wxIMPLEMENT_APP(CCalvexApp);
