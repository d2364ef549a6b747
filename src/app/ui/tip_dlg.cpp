/*
 * Shows one tip at a time in a modal dialog and lets the user step on or switch the tips off. The
 * reader supplies the text, the start-up choice and any error; the dialog copies these into its
 * controls, once while it is built and again at each step. The start-up entry point reads the
 * stored choice first and makes a dialog only if one is to be shown.
 */
#include "app/ui/tip_dlg.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcbuffer.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "gui/dialog_helpers.h"
#include "platform/folders.h"
#include "platform/message_box.h"

namespace tarvex {
namespace {

constexpr const char* kDidYouKnow = "Did you know...";
constexpr int kTipWidth = 380;

// Tips are written for this program in UTF-8; a file from elsewhere may be Latin-1.
wxString TipText(const std::string& text) {
    // FromUTF8 gives an empty string for bytes that are not valid UTF-8, so an empty result from
    // non-empty text is the sign to read it byte by byte as Latin-1.
    wxString tip = wxString::FromUTF8(text);
    if (tip.empty() && !text.empty()) tip = wxString::From8BitData(text.data(), text.size());
    return tip;
}

}  // namespace

CTipDlg::CTipDlg(wxWindow* parent) : CTipDlg(parent, DataFolder() / kTipsFileName, IniPath()) {}

// The order matters: the reader is constructed on the store, Build copies m_bStartup into the
// check box, and ShowTip writes to the label that Build creates. The error comes last, when the
// dialog's contents are complete.
CTipDlg::CTipDlg(wxWindow* parent, const std::filesystem::path& tipsFile,
                 const std::filesystem::path& iniFile)
    : wxDialog(parent, wxID_ANY, "Tip of the Day"), m_store(iniFile), m_reader(tipsFile, m_store) {
    m_bStartup = m_reader.showAtStartup();
    Build();
    ShowTip();
    ReportError();
}

void CTipDlg::Build() {
    const wxBitmap bulb = wxArtProvider::GetBitmap(wxART_TIP, wxART_MESSAGE_BOX, wxSize(32, 32));
    m_frame = new wxPanel(this, 1000, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN);
    // wxAutoBufferedPaintDC requires this style; the handler then has to paint the whole
    // background itself.
    m_frame->SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The bitmap is captured by value because the handler runs long after Build has returned.
    m_frame->Bind(wxEVT_PAINT, [this, bulb](wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(m_frame);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.DrawBitmap(bulb, 0, 0, true);
        // One line beside the picture, centred on its height.
        dc.SetFont(m_frame->GetFont().Bold().Scaled(1.3f));
        const wxSize extent = dc.GetTextExtent(kDidYouKnow);
        dc.DrawText(kDidYouKnow, bulb.GetWidth() + 8, (bulb.GetHeight() - extent.GetHeight()) / 2);
    });
    m_tip = new wxStaticText(m_frame, 1004, "", wxDefaultPosition, wxSize(kTipWidth, -1));
    m_tip->SetBackgroundColour(*wxWHITE);
    auto* inside = new wxBoxSizer(wxVERTICAL);
    // Keeps the tip below the picture and heading, which are painted straight on the panel and so
    // unknown to the sizer.
    inside->AddSpacer(bulb.GetHeight() + 8);
    inside->Add(m_tip, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    m_frame->SetSizer(inside);
    m_frame->SetMinSize(wxSize(kTipWidth + 24, 160));

    m_startup = new wxCheckBox(this, 1001, "&Show Tips on StartUp");
    m_startup->SetValue(m_bStartup);
    m_next = new wxButton(this, 1002, "&Next Tip");
    auto* close = new wxButton(this, wxID_OK, "&Close");
    close->SetDefault();
    // With no tips file there is nothing to step through, but the dialog can still be closed and
    // its choice stored.
    m_next->Enable(m_reader.HasFile());
    m_next->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNextTip(); });
    // The choice is read from the check box only here, so ticking it and then leaving by Escape
    // changes nothing.
    close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        m_bStartup = m_startup->GetValue();
        m_reader.Close(m_bStartup);
        EndModal(wxID_OK);
    });
    CancelOnEscape(*this);  // stores nothing

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_startup, 1, wxALIGN_CENTER_VERTICAL);
    buttons->Add(m_next, 0, wxLEFT, 8);
    buttons->Add(close, 0, wxLEFT, 8);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_frame, 1, wxEXPAND | wxALL, 10);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
    CentreOnParent();
}

void CTipDlg::ShowTip() {
    // Wrap puts line breaks into the label itself, so it must follow each SetLabel; the new height
    // then needs a fresh layout.
    m_tip->SetLabel(TipText(m_reader.tip()));
    m_tip->Wrap(kTipWidth);
    m_frame->Layout();
    m_frame->Refresh();
}

void CTipDlg::ReportError() {
    // Taking the error with each step keeps the message next to the tip that caused it; an empty
    // string means there is nothing to report.
    if (const std::string error = m_reader.TakeError(); !error.empty())
        ShowMessage(error, MsgIcon::Warning);
}

void CTipDlg::OnNextTip() {
    m_reader.Next();
    ShowTip();
    ReportError();
}

void ShowTipAtStartup(wxWindow* parent, bool splashSwitch) {
    // Asked before the dialog is made: a dialog that is never shown must not move the
    // file position on past a tip nobody saw.
    if (!splashSwitch || TipProfileStore(IniPath()).Read().startUp != 0) return;
    CTipDlg dialog(parent);
    dialog.ShowModal();
}

}  // namespace tarvex
