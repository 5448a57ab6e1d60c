// The yardstick of startup_bench: a wx program that only shows an empty
// frame, printing "idle" once it is up and idle, then closing.
#include <wx/app.h>
#include <wx/frame.h>

#include <iostream>

// Outside an unnamed namespace: wxGetApp(), which the macro below defines,
// returns it and must keep external linkage.
class BareApp : public wxApp {
 public:
  bool OnInit() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "Bare", wxDefaultPosition, wxSize(1024, 720));
    frame_->Show();
    Bind(wxEVT_IDLE, &BareApp::OnFirstIdle, this);
    return true;
  }

 private:
  void OnFirstIdle(wxIdleEvent& event) {
    event.Skip();
    Unbind(wxEVT_IDLE, &BareApp::OnFirstIdle, this);
    std::cout << "idle" << std::endl;
    frame_->Close();
  }

  wxFrame* frame_ = nullptr;
};

wxIMPLEMENT_APP(BareApp);
