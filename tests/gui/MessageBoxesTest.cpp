// Titles of the message boxes the program and the framework show: a hook
// registered before the program's sees each box as it would open, records
// it and answers it, so that nothing waits for a person.
#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include <string>
#include <vector>

#include "ui/MessageBoxes.h"
#include "ui/MessageLog.h"

namespace {

struct Shown {
  std::string title;
  std::string text;
};

class AnsweringHook : public wxModalDialogHook {
 public:
  std::vector<Shown> shown;

 protected:
  int Enter(wxDialog* dialog) override {
    auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
    if (!box) return wxID_NONE;
    shown.push_back({box->GetTitle().utf8_string(), box->GetMessage().utf8_string()});
    return wxID_OK;
  }
};

class MessageBoxesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hook registered last sees a dialog first: the program's titles
    // are in place when the answering hook looks.
    answers.Register();
    boxes.Register();
  }
  void TearDown() override {
    boxes.Unregister();
    answers.Unregister();
  }
  AnsweringHook answers;
  CMessageBoxes boxes;
};

TEST_F(MessageBoxesTest, FrameworkBoxesTakeTheProgramsTitleAndChosenTitlesStay) {
  wxMessageBox("no caption given");
  wxMessageBox("a caption of the framework's", "Property Error");
  CMessageBoxes::Show(nullptr, u"Error", u"the system's error text", MsgIcon::Information, MsgButtons::Ok);
  CMessageBoxes::Show(nullptr, CMessageBoxes::kTitle, u"ours", MsgIcon::Warning, MsgButtons::YesNo);
  ASSERT_EQ(answers.shown.size(), 4u);
  EXPECT_EQ(answers.shown[0].title, "Calvex 3.2");
  EXPECT_EQ(answers.shown[1].title, "Calvex 3.2");
  EXPECT_EQ(answers.shown[2].title, "Error");
  EXPECT_EQ(answers.shown[3].title, "Calvex 3.2");
}

TEST_F(MessageBoxesTest, LoggedErrorsComeUpTogetherInOneBox) {
  wxLog* previous = wxLog::SetActiveTarget(new CMessageLog);
  wxLogError("first");
  wxLogError("second");
  wxLog::FlushActive();
  delete wxLog::SetActiveTarget(previous);
  ASSERT_EQ(answers.shown.size(), 1u);
  EXPECT_EQ(answers.shown[0].title, "Calvex 3.2");
  EXPECT_EQ(answers.shown[0].text, "first\nsecond");
}

}  // namespace
