/*
 * Builds each document window as a child frame of the template's main frame, with the template's
 * grid filling it. A document stays open until its last view closes.
 */
#include "app/wx/DocGridView.h"

#include <wx/sizer.h>

#include "app/wx/DocTemplate.h"
#include "ui/ChildFrame.h"
#include "ui/grid/GridView.h"
#include "ui/grid/MyGridCtrl.h"

bool CDocGridView::OnCreate(wxDocument* doc, long flags) {
  if (!wxView::OnCreate(doc, flags)) return false;
  auto* type = dynamic_cast<CDocTemplate*>(doc->GetDocumentTemplate());
  // A template that is not a CDocTemplate, or has no frame yet, gets no window, and creation
  // fails.
  if (!type || !type->Frame()) return false;
  auto* frame = new CChildFrame(doc, this, type->Frame(), doc->GetUserReadableName());
  CGridView* grid = type->MakeGrid();
  // A grid that failed to create has no parent to own it, so it is deleted here.
  if (!grid->Create(frame, wxID_ANY)) {
    delete grid;
    return false;
  }
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(grid, 1, wxEXPAND);
  frame->SetSizer(sizer);
  frame->Layout();
  grid->InitialUpdate();
  // An emptied buffer closes this window, not the main frame.
  if (CMyGridCtrl* ctrl = grid->Grid())
    ctrl->SetCloseHandler([frame] { frame->CallAfter([frame] { frame->Close(); }); });
  frame->Show();
  Activate(true);
  return true;
}

bool CDocGridView::OnClose(bool deleteWindow) {
  wxDocument* doc = GetDocument();
  // While other views still show the document, closing this one leaves the document open.
  if (doc && doc->GetViews().GetCount() > 1) return true;
  return wxView::OnClose(deleteWindow);
}

void CDocGridView::OnDraw(wxDC*) {}
