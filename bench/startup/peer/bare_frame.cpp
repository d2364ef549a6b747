// The start-up benchmark's peer: the least a wxWidgets program does to show a main window.
#include <wx/app.h>
#include <wx/frame.h>

class BareFrameApp : public wxApp {
public:
    bool OnInit() override {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Bare frame");
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(BareFrameApp);
