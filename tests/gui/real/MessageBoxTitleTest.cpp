// The title bar of every message box a person meets, whoever shows it: the
// program itself or the framework under it.
#include <wx/bmpbuttn.h>
#include <wx/docview.h>
#include <wx/filehistory.h>

#include <filesystem>
#include <thread>

#include "RealProgram.h"
#include "XDesktop.h"
#include "app/wx/AppSession.h"
#include "ui/MainFrame.h"

namespace {

class MessageBoxTitle : public RealProgram {
 protected:
  static std::size_t RecentCount() { return Session().Manager()->GetFileHistory()->GetCount(); }
};

constexpr char kTitle[] = "Calvex 3.2";

/// Waits on the person's side, as a person waits for a window to come up.
bool WaitForActiveTitle(const std::string& title) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (XDesktop::ActiveWindowTitle() != title) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

TEST_F(MessageBoxTitle, TheProgramsAndTheFrameworksBoxesCarryTheProgramsTitle) {
  const std::string device = TempPath("gone.dev");
  std::filesystem::copy_file(ProgramFolder() + "Devices/24C02.dev", device);
  // A first run puts the device on the recent-files list.
  Run({"--box=sim:chip=24C02", device}, [&] {
    ASSERT_TRUE(WaitFor("the main window up", [] { return Frame() && Frame()->IsShown(); }));
    EXPECT_EQ(OnMain(RecentCount), 1u);
  });
  std::filesystem::remove(device);

  Run({"--box=sim:no-box", ProgramFolder() + "Devices/24C02.dev"}, [&] {
    // The program's own question: no box at start-up.
    EXPECT_TRUE(WaitForActiveTitle(kTitle)) << "active: " << XDesktop::ActiveWindowTitle();
    Press(WXK_ESCAPE);
    ASSERT_TRUE(WaitFor("the main window up after the box was ignored",
                        [] { return Frame() && Frame()->IsShown() && Frame()->IsActive(); }));

    // The framework's own error: a recent file that is no longer there.
    const wxPoint button = OnMain([] {
      const wxRect rect = Frame()->AppButton()->GetScreenRect();
      return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
    });
    ClickAt(button);
    Press(WXK_UP);     // E&xit, the last entry
    Press(WXK_UP);     // Recent Documents
    Press(WXK_RIGHT);  // its first file, the device open now
    Press(WXK_DOWN);   // the one gone
    Press(WXK_RETURN);
    EXPECT_TRUE(WaitForActiveTitle(kTitle)) << "active: " << XDesktop::ActiveWindowTitle();
    Press(WXK_RETURN);
    EXPECT_TRUE(WaitFor("the missing file off the list", [] { return RecentCount() == 1; }));
    EXPECT_TRUE(WaitFor("the main window active again", [] { return Frame()->IsActive(); }));
  });
}

}  // namespace
