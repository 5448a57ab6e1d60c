#include "ThermalDialogs.h"

#include <wx/app.h>

#include "DlgShowTemp.h"
#include "DlgSoftProtect.h"

namespace {

wxWindow* MainWindow() { return wxTheApp ? wxTheApp->GetTopWindow() : nullptr; }

}  // namespace

void CThermalDialogs::ShowSoftProtect(CWriteProtectionPanel& panel, const thermal::Variant& chip) {
  CDlgSoftProtect dialog(MainWindow(), panel, chip);
  dialog.ShowModal();
}

void CThermalDialogs::ShowSensor(CSensorLogic& logic, const thermal::Variant& chip) {
  CDlgShowTemp dialog(MainWindow(), logic, chip);
  dialog.ShowModal();
}
