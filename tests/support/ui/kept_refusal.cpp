#include "support/ui/kept_refusal.h"

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>  // declares the generic message dialog too
#include <wx/utils.h>

#include "support/ui/kept_screens.h"

namespace tarvex::test {

namespace {

// Built as ShowModal builds it, but shown without a modal loop so the picture can be taken.
class ShownMessage : public wxGenericMessageDialog {
public:
    ShownMessage(wxWindow* parent, const wxString& text)
        : wxGenericMessageDialog(parent, text, "Tarvex", wxOK | wxICON_WARNING) {
        DoCreateMsgdialog();
    }
};

// Yields until what was shown or moved is drawn where it says it is.
void LetDraw() {
    for (int i = 0; i < 20; ++i) {
        wxYield();
        wxMilliSleep(10);
    }
}

}  // namespace

void KeepDialogWithMessage(wxDialog& dialog, const std::string& message, const std::string& name) {
    // A place of its own on the screen, which the window system then agrees with.
    dialog.Move(40, 40);
    dialog.Raise();
    LetDraw();
    ShownMessage box(&dialog, wxString::FromUTF8(message));
    const wxRect under = dialog.GetScreenRect();
    // Beside the dialog, so the field the message is about stays in view.
    box.Move(under.GetRight() + 8, under.y + (under.height - box.GetSize().y) / 2);
    box.Show();
    LetDraw();
    const wxRect area = under.Union(box.GetScreenRect());
    wxBitmap picture(area.width, area.height);
    {
        wxMemoryDC to(picture);
        wxScreenDC screen;
        to.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
    }
    KeepScreen(picture.ConvertToImage(), name);
    box.Hide();
}

}  // namespace tarvex::test
