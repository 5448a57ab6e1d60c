// A user-interaction port that records everything and answers from a script.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "app/host/Host.h"
#include "app/ports/UserInteraction.h"

// One recorded dialog call. The field order is text, icon, buttons, title, so the brace list in
// TitledMessageBox must keep that order.
struct RecordedMessage {
  std::u16string text;
  MsgIcon icon;
  MsgButtons buttons;
  std::u16string title;
};

// Keeps every call on the port in public containers that tests read afterwards. Message boxes are
// answered from the front of `answers`.
class RecordingUser : public CUserInteraction {
 public:
  static constexpr char16_t kProgramTitle[] = u"Calvex 3.2";

  // An untitled box is recorded with kProgramTitle as its title, so every message record has the
  // same form whichever method was called.
  MsgAnswer MessageBox(const std::u16string& text, MsgIcon icon, MsgButtons buttons) override {
    return TitledMessageBox(kProgramTitle, text, icon, buttons);
  }
  MsgAnswer TitledMessageBox(const std::u16string& title, const std::u16string& text, MsgIcon icon,
                             MsgButtons buttons) override {
    messages.push_back({text, icon, buttons, title});
    // With no scripted answer left the box answers Ok, so tests that ignore answers need not fill
    // `answers`. Each scripted answer is used once, in call order.
    if (answers.empty()) return MsgAnswer::Ok;
    const MsgAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  void LogLine(const std::u16string& text) override { lines.push_back(text); }
  void SetProgress(const std::u16string& text, int position) override { progress.emplace_back(text, position); }
  void SetCaption(const std::u16string& text) override { captions.push_back(text); }
  void WaitCursor(bool on) override { waitCursor.push_back(on); }

  // Only the texts, in call order, for direct comparison with an expected list.
  std::vector<std::u16string> MessageTexts() const {
    std::vector<std::u16string> out;
    for (const auto& m : messages) out.push_back(m.text);
    return out;
  }

  std::vector<RecordedMessage> messages;
  std::deque<MsgAnswer> answers;
  std::vector<std::u16string> lines;
  std::vector<std::pair<std::u16string, int>> progress;
  std::vector<std::u16string> captions;
  std::vector<bool> waitCursor;
};

/// Attaches a fresh recording port to the host for the life of a test and
/// empties the properties pane.
class HostFixture {
 public:
  // The host is given the address of the `user` member, so the destructor hands it null before
  // that member is destroyed.
  HostFixture() {
    Host().AttachUi(&user);
    Host().PropertiesPane().Clear();
  }
  ~HostFixture() { Host().AttachUi(nullptr); }
  RecordingUser user;
};
