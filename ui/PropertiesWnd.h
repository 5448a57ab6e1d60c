#pragma once

#include <wx/panel.h>
#include <wx/propgrid/manager.h>
#include <wx/toolbar.h>

#include <cstddef>
#include <vector>

#include "app/commands/CheckBoxInput.h"
#include "device/Observer.h"
#include "device/PropertiesModel.h"

/// The properties pane: the open device's properties, grouped, in a property
/// grid with a description area and a small toolbar. It draws the core's
/// pane model and follows every change of it; the user can only toggle
/// check boxes, which the core writes into the device.
class CPropertiesWnd : public wxPanel, public CObserver {
 public:
  static constexpr int kPaneId = 150;
  static constexpr int kGridId = 2;
  static constexpr int kToolBarId = 183;
  static constexpr int kExpandAllId = 154;
  static constexpr int kSortId = 151;
  static constexpr int kSpareId1 = 152;
  static constexpr int kSpareId2 = 153;
  static constexpr char kCaption[] = "Properties";

  explicit CPropertiesWnd(wxWindow* parent);
  CPropertiesWnd(wxWindow* parent, CPropertiesModel& model);
  ~CPropertiesWnd() override;

  wxPropertyGrid* Grid() const { return manager_->GetGrid(); }
  wxPropertyGridManager* Manager() const { return manager_; }
  wxToolBar* ToolBar() const { return toolbar_; }
  /// True while the grid lists the items alphabetically, without groups.
  bool Alphabetical() const { return alphabetical_; }
  /// The grid's row of group `group`, or of its item `item`; none if absent.
  wxPGProperty* GroupRow(std::size_t group) const;
  wxPGProperty* ItemRow(std::size_t group, std::size_t item) const;

  using wxPanel::Update;
  void Update(CObservable* observable, int hint, void* data) override;

 private:
  void BuildToolBar();
  void SetGridFont();
  /// Makes the grid show the model: rows are rebuilt when groups or items
  /// came or went, else only values, states and descriptions change.
  void Sync();
  void Rebuild();
  void RefreshRow(std::size_t group, std::size_t item);
  void ApplyOrder();

  void OnExpandAll(wxCommandEvent& event);
  void OnSort(wxCommandEvent& event);
  void OnChanged(wxPropertyGridEvent& event);
  void OnGridMouse(wxMouseEvent& event, checkbox::Input input);
  void OnGridKey(wxKeyEvent& event);
  void OnSetFocus(wxFocusEvent& event);

  CPropertiesModel& model_;
  wxToolBar* toolbar_ = nullptr;
  wxPropertyGridManager* manager_ = nullptr;
  bool alphabetical_ = false;
  // The content as the rows were created: values that differ show in bold.
  std::vector<CPropertyGroup> created_;
  std::vector<wxPGProperty*> groupRows_;
  std::vector<std::vector<wxPGProperty*>> itemRows_;
};
