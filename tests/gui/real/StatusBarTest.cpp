// The status bar as a person sees it.
#include <wx/settings.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "RealProgram.h"
#include "XDesktop.h"
#include "app/host/Host.h"
#include "ui/MainFrame.h"
#include "ui/StatusBar.h"

namespace {

using StatusBar = RealProgram;

TEST_F(StatusBar, ProgressBarIsDrawnNinetyByTwentyTwoPixels) {
  RunWithGrid("24C02", "24C02.dev", [&] {
    const wxRect bar = OnMain([] { return Frame()->Status()->ProgressBar()->GetScreenRect(); });
    EXPECT_EQ(bar.GetSize(), wxSize(90, 22));
    const wxRect status = OnMain([] { return Frame()->Status()->GetScreenRect(); });
    EXPECT_TRUE(status.Contains(bar)) << "bar at " << bar.x << "," << bar.y << " in a status bar at " << status.x << ","
                                      << status.y << " " << status.width << "x" << status.height;

    // Full, the bar is filled in the selection colour from its top to its
    // bottom and end to end; empty, none of it is.
    const std::uint32_t fill = OnMain([] {
      const wxColour colour = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
      return std::uint32_t{colour.Red()} << 16 | std::uint32_t{colour.Green()} << 8 | colour.Blue();
    });
    // Read on the person's side, from the X server.
    const auto filled = [bar, fill](std::initializer_list<wxPoint> points) {
      const std::vector<std::uint32_t> screen = XDesktop::Pixels(bar.x, bar.y, bar.width, bar.height);
      return !screen.empty() && std::all_of(points.begin(), points.end(), [&](wxPoint p) {
        return screen[static_cast<std::size_t>(p.y * bar.width + p.x)] == fill;
      });
    };
    // Polls the screen until the condition holds, as a person looks again.
    const auto seen = [](const std::function<bool()>& condition) {
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      return true;
    };
    const auto show = [this](int position) {
      OnMain([position] {
        Host().Progress(u"Done writing the device", position);
        return true;
      });
    };
    show(100);
    EXPECT_TRUE(seen([filled] {
      return filled({wxPoint(45, 1), wxPoint(45, 20), wxPoint(1, 11), wxPoint(88, 11)});
    })) << "the full bar is not drawn 22 high and 90 wide";
    show(0);
    EXPECT_TRUE(seen([filled] { return !filled({wxPoint(45, 11)}); })) << "the empty bar is not drawn";
  });
}

}  // namespace
