// Cost of the hex grid on a small and a huge buffer (run under Xvfb): the
// paint of one full screen for 256 words and for 16M words, and 131 072
// single-word notifications (a 128 KiB device read) with the grid attached
// next to the same writes with no observer. Last line: ratio R = paint time
// for 16M words / for 256 words.
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <chrono>
#include <cstdint>
#include <cstdio>

#include "device/Buffer.h"
#include "ui/grid/MyGridCtrl.h"

namespace {

constexpr int kPaintRounds = 20;
constexpr int kRepeats = 15;
constexpr std::uint32_t kReadWords = 128u * 1024;

class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

// Counts drawn cells, so that a paint that did not happen shows.
class CountingGrid : public CMyGridCtrl {
 public:
  using CMyGridCtrl::CMyGridCtrl;
  std::uint64_t cells = 0;

 protected:
  void DrawCell(wxDC& dc, std::uint32_t row, std::uint32_t column, const GridRect& rect) override {
    ++cells;
    CMyGridCtrl::DrawCell(dc, row, column, rect);
  }
};

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void Settle() {
  for (int i = 0; i < 5; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
  }
}

struct Screen {
  wxFrame* frame;
  CountingGrid* grid;
};

Screen Open(CBuffer& buffer) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "grid bench", wxPoint(0, 0), wxSize(1200, 850));
  auto* grid = new CountingGrid(buffer);
  grid->Create(frame, wxID_ANY, wxPoint(0, 0), frame->GetClientSize());
  frame->Show();
  Settle();
  return {frame, grid};
}

// One grid on its own buffer and frame, shaped to the same screen: the header
// row and sixteen data rows, all of a 256-word buffer.
class PaintCase {
 public:
  explicit PaintCase(std::uint32_t words) {
    buffer_.SetWordSize(8);
    buffer_.Resize(words);
    screen_ = Open(buffer_);
    const CHexGridModel& m = screen_.grid->Model();
    const int wanted = m.HeaderRowHeight() + 16 * m.DataRowHeight();
    const wxSize frameClient = screen_.frame->GetClientSize();
    screen_.frame->SetClientSize(frameClient.x, frameClient.y + wanted - screen_.grid->GetClientSize().y);
    Settle();
    // Laying out a grid on the buffer and scrolling to its end must not depend on the size.
    const auto open0 = std::chrono::steady_clock::now();
    screen_.grid->Relayout();
    screen_.grid->HandleKey(GridKey::End, true);
    openSeconds = Seconds(open0);
    // The small buffer fills the screen from its top; the huge one from its middle.
    const int middle = words > 256 ? static_cast<int>(words / 32) : 0;
    screen_.grid->Scroll(wxVERTICAL, ScrollRequest::Thumb, middle);
    Settle();
  }
  ~PaintCase() {
    screen_.frame->Destroy();
    Settle();
  }

  // One round of full-screen paints (through an off-screen bitmap and onto
  // the window, as the paint handler does); keeps the best time of a paint.
  void Round() {
    const wxSize client = screen_.grid->GetClientSize();
    wxBitmap surface(client);
    screen_.grid->cells = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kPaintRounds; ++i) {
      wxMemoryDC memory(surface);
      screen_.grid->Draw(memory, {0, 0, client.x, client.y});
      wxClientDC window(screen_.grid);
      window.Blit(0, 0, client.x, client.y, &memory, 0, 0);
    }
    const double each = Seconds(t0) / kPaintRounds;
    if (each < bestPaint) bestPaint = each;
    cellsPerPaint = screen_.grid->cells / kPaintRounds;
  }

  double openSeconds = 0;
  double bestPaint = 1e9;
  std::uint64_t cellsPerPaint = 0;

 private:
  CBuffer buffer_;
  Screen screen_{};
};

// Best time of one 128 KiB read's worth of writes.
double WriteSeconds(CBuffer& buffer) {
  double best = 1e9;
  for (int repeat = 0; repeat < kRepeats; ++repeat) {
    const auto t0 = std::chrono::steady_clock::now();
    for (std::uint32_t i = 0; i < kReadWords; ++i) buffer.Write(i, i * 7u + static_cast<std::uint32_t>(repeat));
    const double s = Seconds(t0);
    if (s < best) best = s;
    Settle();
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  wxApp::SetInstance(new BenchApp());
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  double smallOpen = 0, hugeOpen = 0, small = 0, huge = 0;
  std::uint64_t smallCells = 0, hugeCells = 0;
  {
    PaintCase smallCase(256);
    PaintCase hugeCase(16u << 20);
    // Rounds alternate, so that a busy moment of the machine hits both alike.
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
      smallCase.Round();
      hugeCase.Round();
    }
    smallOpen = smallCase.openSeconds;
    hugeOpen = hugeCase.openSeconds;
    small = smallCase.bestPaint;
    huge = hugeCase.bestPaint;
    smallCells = smallCase.cellsPerPaint;
    hugeCells = hugeCase.cellsPerPaint;
  }

  CBuffer plain;
  plain.Resize(kReadWords);
  const double bare = WriteSeconds(plain);
  CBuffer shown;
  shown.Resize(kReadWords);
  Screen s = Open(shown);
  const double observed = WriteSeconds(shown);
  s.frame->Destroy();
  Settle();

  std::printf("lay out and scroll to the end: 256 words %.3f ms, 16M words %.3f ms\n", smallOpen * 1e3, hugeOpen * 1e3);
  std::printf("paint 256 words  %8.3f ms  (%llu cells)\n", small * 1e3, static_cast<unsigned long long>(smallCells));
  std::printf("paint 16M words  %8.3f ms  (%llu cells)\n", huge * 1e3, static_cast<unsigned long long>(hugeCells));
  std::printf("%u writes, no observer   %8.3f ms\n", kReadWords, bare * 1e3);
  std::printf("%u writes, grid attached %8.3f ms\n", kReadWords, observed * 1e3);
  std::printf("notification overhead %.3f us per word\n", (observed - bare) / kReadWords * 1e6);
  std::printf("ratio %.2f\n", huge / small);
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
