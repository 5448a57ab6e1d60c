/*
 * Shows the properties pane model in a property grid and keeps it in step for as long as the
 * window observes the model. Sync compares the model's row structure with created_, a copy taken
 * when the rows were made, and rebuilds every row only when that structure differs. Otherwise it
 * only refreshes values, bold modified marks, help texts and enabled states. Clicks, double clicks
 * and the space key on a check box row go to that row's Input. The grid's changed event then maps
 * the row back to its group and item position and hands the new tick to
 * working::ApplyCheckBoxChange.
 */
#include "ui/PropertiesWnd.h"

#include <wx/artprov.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "app/commands/WorkingConditions.h"
#include "app/host/Host.h"
#include "ui/CheckBoxProp.h"
#include "ui/PropertiesGrid.h"
#include "ui/WxText.h"

namespace {

// Rows are named by position; the texts the user sees are their labels, and
// two groups may hold items of the same name.
wxString RowName(std::size_t group) { return wxString::Format("g%zu", group); }
// For example, group 1, item 2 is named "g1.2".
wxString RowName(std::size_t group, std::size_t item) { return wxString::Format("g%zu.%zu", group, item); }

// Only the structure counts here: group and item names, counts and the check box kind. Values,
// ticks, descriptions and enabled states can change without a rebuild, because RefreshRow carries
// them over.
bool SameRows(const std::vector<CPropertyGroup>& a, const std::vector<CPropertyGroup>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t g = 0; g < a.size(); ++g) {
    if (a[g].name != b[g].name || a[g].items.size() != b[g].items.size()) return false;
    for (std::size_t i = 0; i < a[g].items.size(); ++i) {
      if (a[g].items[i].name != b[g].items[i].name || a[g].items[i].checkBox != b[g].items[i].checkBox) return false;
    }
  }
  return true;
}

// Value rows are made read-only, so the check box rows are the only ones the user can change.
wxPGProperty* NewRow(const CPropertyItem& item, const wxString& name) {
  if (item.checkBox) return new CCheckBoxProp(ToWx(item.name), name, item.checked, ToWx(item.description));
  auto* row = new wxStringProperty(ToWx(item.name), name, ToWx(item.value));
  row->ChangeFlag(wxPG_PROP_READONLY, true);
  row->SetHelpString(ToWx(item.description));
  return row;
}

}  // namespace

// With no model given, the pane shows the host's properties pane model.
CPropertiesWnd::CPropertiesWnd(wxWindow* parent) : CPropertiesWnd(parent, Host().PropertiesPane()) {}

CPropertiesWnd::CPropertiesWnd(wxWindow* parent, CPropertiesModel& model)
    : wxPanel(parent, kPaneId, wxDefaultPosition, wxSize(200, 200)), model_(model) {
  // The grid starts at the panel's client size; the sizer set below resizes it with the panel.
  manager_ = new CPropertiesGrid(this, kGridId, GetClientSize(),
                                 wxPG_DESCRIPTION | wxPG_BOLD_MODIFIED | wxPG_SPLITTER_AUTO_CENTER);
  SetGridFont();
  BuildToolBar();

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(toolbar_, 0, wxEXPAND);
  sizer->Add(manager_, 1, wxEXPAND);
  SetSizer(sizer);

  wxPropertyGrid* grid = Grid();
  // The mouse handlers sit on the grid itself, the window that receives the clicks, not on the
  // manager around it.
  grid->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) { OnGridMouse(e, checkbox::Input::Click); });
  grid->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) { OnGridMouse(e, checkbox::Input::DoubleClick); });
  grid->Bind(wxEVT_KEY_DOWN, &CPropertiesWnd::OnGridKey, this);
  // Grid change events propagate up to the panel, so one handler on the panel sees them.
  Bind(wxEVT_PG_CHANGED, &CPropertiesWnd::OnChanged, this);
  Bind(wxEVT_SET_FOCUS, &CPropertiesWnd::OnSetFocus, this);
  // A system colour or theme change can change the default GUI font, so it is applied again; Skip
  // lets the event go on to other handlers.
  Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& e) {
    SetGridFont();
    e.Skip();
  });

  // The window is attached before the first Sync and detached in the destructor, so model updates
  // arrive only while the window exists.
  Attach(*this, model_);
  Sync();
}

CPropertiesWnd::~CPropertiesWnd() { Detach(model_, *this); }

void CPropertiesWnd::BuildToolBar() {
  toolbar_ =
      new wxToolBar(this, kToolBarId, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
  toolbar_->SetToolBitmapSize(wxSize(16, 16));
  const auto image = [](const wxArtID& id) {
    return wxArtProvider::GetBitmapBundle(id, wxART_TOOLBAR, wxSize(16, 16));
  };
  toolbar_->AddTool(kExpandAllId, "Expand All", image(wxART_PLUS), "Expand All");
  toolbar_->AddCheckTool(kSortId, "Sort Alphabetically", image(wxART_LIST_VIEW), wxBitmapBundle(),
                         "Sort Alphabetically");
  toolbar_->AddTool(kSpareId1, wxEmptyString, image(wxART_GO_UP));
  toolbar_->AddTool(kSpareId2, wxEmptyString, image(wxART_GO_DOWN));
  toolbar_->Realize();
  // The last two buttons have no command behind them.
  toolbar_->EnableTool(kSpareId1, false);
  toolbar_->EnableTool(kSpareId2, false);
  toolbar_->Bind(wxEVT_TOOL, &CPropertiesWnd::OnExpandAll, this, kExpandAllId);
  toolbar_->Bind(wxEVT_TOOL, &CPropertiesWnd::OnSort, this, kSortId);
}

void CPropertiesWnd::SetGridFont() { manager_->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT)); }

// Out-of-range positions give nullptr rather than failing, since callers may ask about rows the
// model no longer has.
wxPGProperty* CPropertiesWnd::GroupRow(std::size_t group) const {
  return group < groupRows_.size() ? groupRows_[group] : nullptr;
}

wxPGProperty* CPropertiesWnd::ItemRow(std::size_t group, std::size_t item) const {
  if (group >= itemRows_.size() || item >= itemRows_[group].size()) return nullptr;
  return itemRows_[group][item];
}

void CPropertiesWnd::Update(CObservable*, int hint, void*) {
  // Notifications with any other hint are ignored.
  if (hint == CPropertiesModel::kHintChanged) Sync();
}

void CPropertiesWnd::Sync() {
  // After a rebuild, created_ has the model's shape, so the loop's indices are valid in created_,
  // itemRows_ and the model alike.
  if (!SameRows(created_, model_.Groups())) Rebuild();
  for (std::size_t g = 0; g < created_.size(); ++g) {
    for (std::size_t i = 0; i < created_[g].items.size(); ++i) RefreshRow(g, i);
  }
}

void CPropertiesWnd::Rebuild() {
  wxPropertyGrid* grid = Grid();
  // Clear deletes every row, so the stored row pointers are dropped below before new rows are
  // made.
  grid->Clear();
  created_ = model_.Groups();
  groupRows_.clear();
  itemRows_.clear();
  for (std::size_t g = 0; g < created_.size(); ++g) {
    // itemRows_ gets one list per group, in step with created_, so a row's position in these lists
    // is its group and item index in the model.
    wxPGProperty* group = grid->Append(new wxPropertyCategory(ToWx(created_[g].name), RowName(g)));
    groupRows_.push_back(group);
    itemRows_.emplace_back();
    for (std::size_t i = 0; i < created_[g].items.size(); ++i) {
      itemRows_.back().push_back(grid->AppendIn(group, NewRow(created_[g].items[i], RowName(g, i))));
    }
  }
  // New rows arrive in table order and grouped, so alphabetical mode has to be applied again.
  ApplyOrder();
  Layout();
  grid->Refresh();
}

void CPropertiesWnd::RefreshRow(std::size_t group, std::size_t item) {
  // Sync only calls this once created_ and the model have the same shape, so both lookups are in
  // range.
  const CPropertyItem& now = model_.Groups()[group].items[item];
  const CPropertyItem& created = created_[group].items[item];
  wxPGProperty* row = itemRows_[group][item];
  if (now.checkBox) {
    row->SetValue(wxVariant(now.checked));
    // With wxPG_BOLD_MODIFIED, a row is drawn bold while its tick differs from the tick it had
    // when the rows were created.
    row->SetModifiedStatus(now.checked != created.checked);
  } else {
    row->SetValue(wxVariant(ToWx(now.value)));
    row->SetModifiedStatus(now.value != created.value);
  }
  row->SetHelpString(ToWx(now.description));
  row->Enable(now.enabled);
  Grid()->RefreshProperty(row);
}

void CPropertiesWnd::ApplyOrder() {
  wxPropertyGrid* grid = Grid();
  // Alphabetical mode hides the group rows before sorting; turning it off shows the groups again.
  grid->EnableCategories(!alphabetical_);
  if (alphabetical_) grid->Sort();
}

void CPropertiesWnd::OnExpandAll(wxCommandEvent&) { Grid()->ExpandAll(true); }

void CPropertiesWnd::OnSort(wxCommandEvent&) {
  alphabetical_ = !alphabetical_;
  // The check tool is toggled here as well, so its pressed state always matches alphabetical_.
  toolbar_->ToggleTool(kSortId, alphabetical_);
  ApplyOrder();
}

void CPropertiesWnd::OnChanged(wxPropertyGridEvent& event) {
  const auto* box = dynamic_cast<const CCheckBoxProp*>(event.GetProperty());
  // Rows that are not check boxes are read-only and need no handling.
  if (!box) return;
  // A linear search over the rows turns the changed row back into its group and item position for
  // the model.
  for (std::size_t g = 0; g < itemRows_.size(); ++g) {
    for (std::size_t i = 0; i < itemRows_[g].size(); ++i) {
      if (itemRows_[g][i] == box) {
        working::ApplyCheckBoxChange(model_, g, i, box->Ticked());
        return;
      }
    }
  }
}

void CPropertiesWnd::OnGridMouse(wxMouseEvent& event, checkbox::Input input) {
  // The grid still selects the row afterwards.
  event.Skip();
  wxPropertyGrid* grid = Grid();
  // The grid's hit test takes window coordinates; the box is kept unscrolled.
  auto* box = dynamic_cast<CCheckBoxProp*>(grid->HitTest(event.GetPosition()).GetProperty());
  if (box) box->Input(input, grid->CalcUnscrolledPosition(event.GetPosition()));
}

void CPropertiesWnd::OnGridKey(wxKeyEvent& event) {
  auto* box = dynamic_cast<CCheckBoxProp*>(Grid()->GetSelection());
  // Only the space key on a selected check box row is taken; every other key goes on to the grid's
  // own handling.
  if (!box || event.GetKeyCode() != WXK_SPACE) {
    event.Skip();
    return;
  }
  // A key press has no pointer position, so the default position is passed.
  box->Input(checkbox::Input::Space, wxDefaultPosition);
}

void CPropertiesWnd::OnSetFocus(wxFocusEvent&) { Grid()->SetFocus(); }
