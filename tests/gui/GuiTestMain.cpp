// Entry point of the GUI suite: one wx application for every test, on the
// display the test run provides (Xvfb).
#include <gtest/gtest.h>
#include <wx/app.h>

namespace {

class TestApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

}  // namespace

// GTK and its libraries keep allocations to the end of the process; those
// leaks are not ours, so the GUI suite runs without leak detection.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  wxApp::SetInstance(new TestApp());
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 1;
  const int result = RUN_ALL_TESTS();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
