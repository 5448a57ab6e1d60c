#include "ThermalDialogs.h"

#include <dlfcn.h>
#include <wx/app.h>
#include <wx/utils.h>

#include "DlgShowTemp.h"
#include "DlgSoftProtect.h"

namespace {

wxWindow* MainWindow() { return wxTheApp ? wxTheApp->GetTopWindow() : nullptr; }

/// The toolkit's libraries keep what their start-up allocated in their own
/// globals and cannot be unloaded safely. A plug-in that brought them in
/// (calvex-cli has no toolkit of its own) keeps them loaded for the rest of
/// the process, as the desktop program does anyway; nothing of them is used
/// without a desktop window.
class ToolkitPin {
 public:
  ToolkitPin() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&wxBell), &info) && info.dli_fname) {
      dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
  }
};
const ToolkitPin kToolkitPin;

}  // namespace

void CThermalDialogs::ShowSoftProtect(CWriteProtectionPanel& panel, const thermal::Variant& chip) {
  CDlgSoftProtect dialog(MainWindow(), panel, chip);
  dialog.ShowModal();
}

void CThermalDialogs::ShowSensor(CSensorLogic& logic, const thermal::Variant& chip) {
  CDlgShowTemp dialog(MainWindow(), logic, chip);
  dialog.ShowModal();
}
