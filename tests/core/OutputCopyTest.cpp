// Copying the output lines: the text block and the clipboard's failing steps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/commands/OutputCopy.h"
#include "tests/core/FakeClipboard.h"
#include "tests/core/RecordingUser.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Each line gets \r\n after it, the last one included, so no lines give an empty text and an empty
// line still keeps its own \r\n.
TEST(OutputCopy, TextEndsEveryLineWithCarriageReturnLineFeed) {
  struct Case {
    const char* name;
    std::vector<std::u16string> lines;
    std::u16string text;
  };
  const Case cases[] = {
      {"no lines", {}, u""},
      {"two lines", {u"a", u"b"}, u"a\r\nb\r\n"},
      {"an empty line keeps its row", {u"", u"x"}, u"\r\nx\r\n"},
      {"text outside ASCII", {u"\u00E9\u4E2D"}, u"\u00E9\u4E2D\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outputcopy::ClipboardText(c.lines), c.text);
  }
}

// The fake records each clipboard call in steps and fails the chosen one; close follows every
// successful open, so only an open failure ends without close, and an empty failure skips set.
TEST(OutputCopy, EachFailingStepShowsItsMessageAndLeavesTheClipboardClosed) {
  using Step = FakeClipboard::Step;
  struct Case {
    const char* name;
    Step failing;
    std::vector<std::string> steps;
    std::u16string message;  // empty: none
  };
  const Case cases[] = {
      {"success", Step::None, {"open", "empty", "set", "close"}, u""},
      {"open fails: nothing to close", Step::Open, {"open"}, u"Failed to open clipboard"},
      {"empty fails", Step::Empty, {"open", "empty", "close"}, u"Failed to empty clipboard"},
      {"set fails", Step::Set, {"open", "empty", "set", "close"}, u"Failed to set clipboard data"},
      {"close fails", Step::Close, {"open", "empty", "set", "close"}, u"Failed to close clipboard"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostFixture host;
    FakeClipboard clipboard(c.failing);
    outputcopy::CopyLines(clipboard, {u"one", u"two"});
    EXPECT_EQ(clipboard.steps, c.steps);
    // An empty message in the case means no box may be shown; otherwise exactly one OK box appears
    // with the program's title.
    if (c.message.empty()) {
      EXPECT_THAT(host.user.messages, IsEmpty());
    } else {
      ASSERT_EQ(host.user.messages.size(), 1u);
      EXPECT_EQ(host.user.messages[0].text, c.message);
      EXPECT_EQ(host.user.messages[0].buttons, MsgButtons::Ok);
      EXPECT_EQ(host.user.messages[0].title, u"Calvex 3.2");
    }
  }
}

// Even with no lines all four steps run, and the stale text is replaced by an empty one.
TEST(OutputCopy, EmptyLogPutsAnEmptyText) {
  HostFixture host;
  FakeClipboard clipboard(FakeClipboard::Step::None);
  clipboard.text = u"stale";
  outputcopy::CopyLines(clipboard, {});
  EXPECT_THAT(clipboard.steps, ElementsAre("open", "empty", "set", "close"));
  EXPECT_EQ(clipboard.text, u"");
}

}  // namespace
