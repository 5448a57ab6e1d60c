// Pane layouts from the settings: the one a person left comes back, a
// damaged one or one that would leave no room for the documents does not.
#include <wx/aui/aui.h>
#include <wx/regex.h>

#include "MainFrameFixture.h"
#include "app/commands/RibbonLayout.h"
#include "ui/OutputWnd.h"

namespace {

using PaneLayout = MainFrameFixture;

// Toggling the properties pane twice returns it to shown, so the saved layout differs from the
// current one only in that pane. Applying it must hide that pane again and leave the output pane
// shown.
TEST_F(PaneLayout, LayoutLeftByAPersonComesBack) {
  frame->TogglePane(CRibbonLayout::kPropertiesCommand);
  const wxString left = frame->Panes().SavePerspective();
  frame->TogglePane(CRibbonLayout::kPropertiesCommand);
  ASSERT_TRUE(frame->IsPaneShown(CRibbonLayout::kPropertiesCommand));

  EXPECT_TRUE(frame->ApplyPaneLayout(left));
  EXPECT_FALSE(frame->IsPaneShown(CRibbonLayout::kPropertiesCommand));
  EXPECT_TRUE(frame->IsPaneShown(CRibbonLayout::kOutputCommand));
}

TEST_F(PaneLayout, UnusableLayoutLeavesTheDefault) {
  const wxString defaults = frame->Panes().SavePerspective();
  // The ribbon hidden, as no person can leave it.
  frame->Panes().GetPane("Ribbon").Hide();
  const wxString noRibbon = frame->Panes().SavePerspective();
  frame->Panes().GetPane("Ribbon").Show();
  frame->Panes().Update();
  // This replaces the bottom dock's size in the default layout with 9000 pixels, making the output
  // pane taller than the window. The pattern must match exactly once, or this case would apply the
  // default layout unchanged.
  wxString hugeOutput = defaults;
  ASSERT_EQ(wxRegEx("dock_size\\(3,0,0\\)=[0-9]+").Replace(&hugeOutput, "dock_size(3,0,0)=9000"), 1);

  const struct {
    const char* name;
    wxString layout;
    bool applies;
  } cases[] = {
      {"not a layout", "garbage", false},
      {"empty", "", false},
      {"output pane taller than the window", hugeOutput, false},
      {"ribbon hidden", noRibbon, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The toggle hides the properties pane before each apply. Finding it shown afterwards means a
    // refused layout put the default back, and an accepted one, saved with the pane shown, was
    // taken. In every case the ribbon stays shown and the documents keep at least 100 pixels of
    // height.
    frame->TogglePane(CRibbonLayout::kPropertiesCommand);
    EXPECT_EQ(frame->ApplyPaneLayout(c.layout), c.applies);
    EXPECT_TRUE(frame->Panes().GetPane("Ribbon").IsShown());
    EXPECT_TRUE(frame->IsPaneShown(CRibbonLayout::kPropertiesCommand));
    EXPECT_GE(frame->GetClientWindow()->GetSize().y, 100);
  }
}

}  // namespace

namespace {

// Minimising moves the output pane to a bar on the bottom edge and clears its View state. Toggling
// it from View restores it and hides the bar once nothing is left on it.
TEST_F(PaneLayout, ViewCommandBringsAMinimisedPaneBack) {
  constexpr int kOutput = CRibbonLayout::kOutputCommand;
  frame->MinimizePane(kOutput);
  EXPECT_TRUE(frame->IsPaneMinimized(kOutput));
  EXPECT_FALSE(frame->IsPaneShown(kOutput)) << "the View check box is cleared";
  ASSERT_NE(frame->Edges().Bar(wxAUI_DOCK_BOTTOM), nullptr);
  EXPECT_TRUE(frame->Panes().GetPane(frame->Edges().Bar(wxAUI_DOCK_BOTTOM)).IsShown());

  frame->TogglePane(kOutput);
  EXPECT_FALSE(frame->IsPaneMinimized(kOutput));
  EXPECT_TRUE(frame->IsPaneShown(kOutput));
  EXPECT_FALSE(frame->Panes().GetPane(frame->Edges().Bar(wxAUI_DOCK_BOTTOM)).IsShown()) << "an empty edge bar goes";

  // The caption bar has no edge to go to.
  frame->MinimizePane(CRibbonLayout::kCaptionCommand);
  EXPECT_TRUE(frame->IsPaneShown(CRibbonLayout::kCaptionCommand));
}

}  // namespace
