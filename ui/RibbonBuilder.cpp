/*
 * Turns the ribbon layout tables into ribbon categories, panels and controls, and finds them again
 * in a built ribbon. PanelFiller collects consecutive buttons in one button bar and consecutive
 * fields in columns of three, all laid out in one horizontal sizer that Finish gives to the panel.
 * Controls carry their command id and table text as client data, because window ids only cover
 * commands below wxID_LOWEST. Menu items go the other way: commands from 0x8000 up get menu ids
 * lower by 0x8000, and CommandOfMenuId turns them back.
 */
#include "ui/RibbonBuilder.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "ui/RibbonButtonBar.h"
#include "ui/RibbonImages.h"
#include "ui/RibbonLook.h"
#include "ui/WxText.h"

namespace {

using Kind = CRibbonLayout::Kind;
using Element = CRibbonLayout::Element;

// The control owns this tag once it is set as its client object. The view does not own its
// characters, so the table text must live as long as the control.
class CommandTag : public wxClientData {
 public:
  CommandTag(int command, std::u16string_view text) : command(command), text(text) {}
  const int command;
  // The element's text in the tables, key tip included.
  const std::u16string_view text;
};

// Lays out one panel: runs of buttons share a button bar, runs of fields
// share a column, separators are thin lines between them.
class PanelFiller {
 public:
  // Finish must be called once, after the last Add, to give row_ to the panel as its sizer.
  PanelFiller(wxRibbonPanel* panel, const CRibbonLayout::Panel& layout)
      : panel_(panel), layout_(layout), row_(new wxBoxSizer(wxHORIZONTAL)) {}

  void Add(const Element& element) {
    switch (element.kind) {
      case Kind::Button:
      case Kind::HybridButton: AddButton(element); break;
      case Kind::Separator:
        // Closing the open bar or column puts whatever follows the line into a new bar or column.
        Close();
        row_->Add(new wxStaticLine(panel_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
                  wxEXPAND | wxLEFT | wxRIGHT, 3);
        break;
      case Kind::CheckBox:
        AddField(new wxCheckBox(panel_, CRibbonBuilder::WindowIdOf(element.id), CRibbonBuilder::Label(element.text)),
                 element);
        break;
      case Kind::Label:
        AddField(new wxStaticText(panel_, CRibbonBuilder::WindowIdOf(element.id), CRibbonBuilder::Label(element.text)),
                 element);
        break;
      case Kind::Slider:
        // Sliders run from 0 to 100 and start at 0; only their width comes from the table.
        AddField(new wxSlider(panel_, CRibbonBuilder::WindowIdOf(element.id), 0, 0, 100, wxDefaultPosition,
                              wxSize(element.width, -1)),
                 element);
        break;
      case Kind::Edit: AddEdit(element); break;
    }
  }

  void AddExtra(const CRibbonBuilder::ExtraButton& button) {
    // Extra buttons carry only an id and text, so they get no key tip and no drop-down menu.
    Bar()->AddItem({button.id, button.text}, CRibbonImages::Large(button.image), CRibbonImages::Small(button.image),
                   button.help);
  }

  void Finish() {
    // An empty panel keeps a button bar for the buttons that come later.
    if (row_->IsEmpty()) Bar();
    panel_->SetSizer(row_);
  }

 private:
  // Created on first use; Close ends any open column, so the bar sits after it in the row and
  // later fields start a new column.
  CRibbonButtonBar* Bar() {
    if (!bar_) {
      Close();
      bar_ = new CRibbonButtonBar(panel_);
      CRibbonLook::Fix(bar_);
      row_->Add(bar_, 0, wxEXPAND);
    }
    return bar_;
  }

  void AddButton(const Element& element) {
    Bar()->AddItem(
        {element.id, CRibbonBuilder::Label(element.text), CRibbonLayout::Split(element.text).keyTip, element.menu},
        CRibbonImages::Large(element.image), CRibbonImages::Small(element.image), CRibbonBuilder::Tooltip(element.id));
  }

  // Fields stack three to a column, as the buttons do.
  wxBoxSizer* Column() {
    // A fourth field starts a new column: for example, four check boxes in a row make columns of
    // three and one. Clearing bar_ means a button after the column starts a new bar rather than
    // joining the earlier one.
    if (!column_ || column_->GetItemCount() == kRowsPerColumn) {
      bar_ = nullptr;
      column_ = new wxBoxSizer(wxVERTICAL);
      row_->Add(column_, 0, (layout_.centred ? wxALIGN_CENTER_VERTICAL : wxALIGN_TOP) | wxLEFT | wxRIGHT, 2);
    }
    return column_;
  }

  // Justified columns give their fields one width.
  int FieldFlags() const { return wxALL | (layout_.justified ? int{wxEXPAND} : int{wxALIGN_LEFT}); }

  void AddField(wxWindow* field, const Element& element) {
    // The tag carries the command id, which the window id cannot hold for commands at or above
    // wxID_LOWEST.
    CRibbonBuilder::SetCommand(field, element.id, element.text);
    field->SetToolTip(CRibbonBuilder::Tooltip(element.id));
    Column()->Add(field, 0, FieldFlags(), 1);
  }

  void AddEdit(const Element& element) {
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(new wxStaticText(panel_, wxID_ANY, CRibbonBuilder::Label(element.text)), 1,
              wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    // wxTE_PROCESS_ENTER makes the box raise an event when Enter is pressed.
    auto* edit = new wxTextCtrl(panel_, CRibbonBuilder::WindowIdOf(element.id), ToWx(element.initialText),
                                wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    // Never narrower than two digits: this toolkit's edit boxes have wide margins.
    const int digits = edit->GetSizeFromTextSize(edit->GetTextExtent("00")).x;
    // A table width narrower than two digits is widened to fit them.
    edit->SetInitialSize(wxSize(std::max(element.width, digits), -1));
    edit->SetToolTip(CRibbonBuilder::Tooltip(element.id));
    CRibbonBuilder::SetCommand(edit, element.id, element.text);
    line->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
    Column()->Add(line, 0, FieldFlags(), 1);
  }

  void Close() {
    bar_ = nullptr;
    column_ = nullptr;
  }

  static constexpr std::size_t kRowsPerColumn = 3;

  wxRibbonPanel* panel_;
  const CRibbonLayout::Panel& layout_;
  wxBoxSizer* row_;
  CRibbonButtonBar* bar_ = nullptr;
  wxBoxSizer* column_ = nullptr;
};

}  // namespace

// Each table panel takes the extra buttons whose panel index equals its position in the category.
CRibbonCategory* CRibbonBuilder::AddCategory(wxRibbonBar* bar, const CRibbonLayout::Category& category,
                                             const std::vector<ExtraButton>& extra) {
  auto* page = new CRibbonCategory(bar, ToWx(category.name), category.tag);
  CRibbonLook::Fix(page);
  for (std::size_t index = 0; index < category.panels.size(); ++index) {
    const CRibbonLayout::Panel& layout = category.panels[index];
    std::vector<const ExtraButton*> buttons;
    for (const ExtraButton& button : extra) {
      if (button.panel == index) buttons.push_back(&button);
    }
    // A panel never grows wider than a category shows at once: the bar
    // scrolls a category from one panel's end to the next one's, so the
    // middle of a wider panel would never come into view. Buttons beyond a
    // panel's share go on in more panels of the same name.
    std::size_t next = 0;
    do {
      // A negative icon index means the panel has no icon.
      const wxBitmap icon = layout.icon >= 0 ? CRibbonImages::PanelImage(layout.icon) : wxNullBitmap;
      auto* panel = new wxRibbonPanel(page, wxID_ANY, ToWx(layout.name), icon, wxDefaultPosition, wxDefaultSize,
                                      wxRIBBON_PANEL_NO_AUTO_MINIMISE);
      CRibbonLook::Fix(panel);
      PanelFiller filler(panel, layout);
      // Only the first panel of a name holds the table's elements; continuation panels hold extra
      // buttons only.
      if (next == 0) {
        for (const Element& element : layout.elements) filler.Add(element);
      }
      // For example, 19 extra buttons make panels with 8, 8 and 3 of them. With no extra buttons
      // the do-while still runs once and makes the table panel alone.
      for (const std::size_t end = std::min(buttons.size(), next + kButtonsPerPanel); next < end; ++next) {
        filler.AddExtra(*buttons[next]);
      }
      filler.Finish();
    } while (next < buttons.size());
  }
  return page;
}

// Only direct children of the page are searched.
std::vector<wxRibbonPanel*> CRibbonBuilder::Panels(wxRibbonPage* page) {
  std::vector<wxRibbonPanel*> panels;
  for (wxWindow* child : page->GetChildren()) {
    if (auto* panel = dynamic_cast<wxRibbonPanel*>(child)) panels.push_back(panel);
  }
  return panels;
}

std::vector<CRibbonButtonBar*> CRibbonBuilder::ButtonBars(wxRibbonPanel* panel) {
  std::vector<CRibbonButtonBar*> bars;
  for (wxWindow* child : panel->GetChildren()) {
    if (auto* bar = dynamic_cast<CRibbonButtonBar*>(child)) bars.push_back(bar);
  }
  return bars;
}

// The position is written only when a category is found.
CRibbonCategory* CRibbonBuilder::FindCategory(wxRibbonBar* bar, int tag, std::size_t* position) {
  for (std::size_t i = 0; i < bar->GetPageCount(); ++i) {
    auto* category = dynamic_cast<CRibbonCategory*>(bar->GetPage(static_cast<int>(i)));
    if (category && category->Tag() == tag) {
      if (position) *position = i;
      return category;
    }
  }
  return nullptr;
}

void CRibbonBuilder::EnableButton(wxRibbonPage* page, int id, bool enabled) {
  for (wxRibbonPanel* panel : Panels(page)) {
    for (CRibbonButtonBar* bar : ButtonBars(panel)) {
      // Every button bar in the page that holds the id is updated, so a button repeated in several
      // bars changes in all of them.
      if (bar->GetItemById(id)) bar->EnableButton(id, enabled);
    }
  }
}

// For example, a command of 0, a negative command, or one at or above wxID_LOWEST gives wxID_ANY,
// and the window gets a free id of its own.
int CRibbonBuilder::WindowIdOf(int command) { return command > 0 && command < wxID_LOWEST ? command : wxID_ANY; }

void CRibbonBuilder::SetCommand(wxWindow* control, int command, std::u16string_view text) {
  control->SetClientObject(new CommandTag(command, text));
}

int CRibbonBuilder::CommandOf(wxWindow* control) {
  const auto* tag = dynamic_cast<const CommandTag*>(control->GetClientObject());
  // A control with no client object, or with some other client data, gives 0.
  return tag ? tag->command : 0;
}

std::u16string_view CRibbonBuilder::TextOf(wxWindow* control) {
  const auto* tag = dynamic_cast<const CommandTag*>(control->GetClientObject());
  return tag ? tag->text : std::u16string_view();
}

// The search is depth-first: each child is tested before its own descendants, then the next child.
// The root itself is never tested. A command of 0 matches the first control with no tag.
wxWindow* CRibbonBuilder::FindControl(wxWindow* root, int command) {
  for (wxWindow* child : root->GetChildren()) {
    if (CommandOf(child) == command) return child;
    if (wxWindow* found = FindControl(child, command)) return found;
  }
  return nullptr;
}

namespace {
// Commands from 0x8000 on move down by this much; none of them is below 0xE000.
constexpr int kMenuIdShift = 0x8000;
}  // namespace

// For example, command 0xE100 gets menu id 0x6100; commands below 0x8000 keep their id.
int CRibbonBuilder::MenuIdOf(int command) { return command >= kMenuIdShift ? command - kMenuIdShift : command; }

int CRibbonBuilder::CommandOfMenuId(int id) {
  // Only ids from 0x6000 to 0x7CFF move back up: 0x6100 gives 0xE100 again, so commands from
  // 0xE000 to 0xFCFF make the round trip.
  return id >= kFirstMappedMenuId && id <= kLastMappedMenuId ? id + kMenuIdShift : id;
}

wxMenu* CRibbonBuilder::MakeMenu(std::span<const CRibbonLayout::MenuItem> items) {
  auto* menu = new wxMenu;
  for (const CRibbonLayout::MenuItem& item : items) {
    // A menu item with an id of 0 becomes a separator.
    if (item.id == 0) {
      menu->AppendSeparator();
      continue;
    }
    AppendItem(menu, item.text, item.id, item.image);
  }
  return menu;
}

void CRibbonBuilder::AppendItem(wxMenu* menu, std::u16string_view text, int command, int image) {
  auto* entry = new wxMenuItem(menu, MenuIdOf(command), ToWx(text), ToWx(CRibbonLayout::Description(command)));
  if (image >= 0) entry->SetBitmap(CRibbonImages::Small(image));
  menu->Append(entry);
}

wxString CRibbonBuilder::Label(std::u16string_view text) {
  // Split removes the key tip, then the mnemonic ampersands are stripped.
  return wxStripMenuCodes(ToWx(CRibbonLayout::Split(text).text), wxStrip_Mnemonics);
}

wxString CRibbonBuilder::Tooltip(int id) {
  const CRibbonLayout::Caption parts = CRibbonLayout::Split(CRibbonLayout::CommandText(id));
  // With a key tip, the tooltip shows the key tip on its first line and the command's text below
  // it.
  if (parts.keyTip.empty()) return ToWx(parts.text);
  return ToWx(parts.keyTip) + "\n" + ToWx(parts.text);
}
