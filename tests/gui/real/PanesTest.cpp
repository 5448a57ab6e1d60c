// The output and properties panes of the running program.
#include <wx/propgrid/manager.h>

#include "RealProgram.h"
#include "ui/MainFrame.h"
#include "ui/OutputWnd.h"
#include "ui/PropertiesWnd.h"
#include "ui/StatusBar.h"

namespace {

using Panes = RealProgram;

TEST_F(Panes, StartWithADeviceWritesNoToolkitWarnings) {
  captureStderr_ = true;
  RunWithGrid("24C02", "24C02.dev", [&] {
    // The panes have been laid out, filled and painted.
    ASSERT_TRUE(WaitFor("the device's items in the properties pane",
                        [] { return Frame()->PropertiesPane()->Grid()->GetRoot()->GetChildCount() > 0; }));
    Settle();
    const std::string written = CapturedStderr();
    for (const char* mark : {"CRITICAL **", "WARNING **", "*** BUG ***"}) {
      EXPECT_EQ(written.find(mark), std::string::npos) << mark;
    }
  });
}

}  // namespace
