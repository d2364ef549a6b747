/*
 * Asks for the title, unit spacing, averaging method and output file of an inversion file and
 * hands them back in m_params. The constructor merges the caller's values with the remembered
 * settings, the two Transfer methods carry them to and from the controls, and OnOk checks the
 * file, stores the settings and closes. Until OnOk has passed its last check, m_params.spacing is
 * still the common spacing, so a caller should use m_params after wxID_OK and not before.
 */
#include "export/ui/res2dinv_dlg.h"

#include <algorithm>
#include <filesystem>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "export/resistivity/inversion_records.h"
#include "export/ui/inversion_output_file.h"
#include "platform/message_box.h"
#include "platform/output_file_check.h"
#include "settings/export_file_settings.h"

namespace tarvex {

CRes2dinvDlg::CRes2dinvDlg(wxWindow* parent, const TRes2dinvParams& params)
    : wxDialog(parent, wxID_ANY, params.threeD ? "Res3dinv parameters" : "Res2dinv parameters"),
      m_params(params) {
    const ExportFileSettings& s = AppExportFileSettings();
    m_params.title = s.g_strRes2dinvHeader;
    // The export proposes the remembered name, placed beside the survey.
    if (m_params.file.empty())
        m_params.file = m_params.threeD ? s.g_strRes3dinvOutputFile : s.g_strRes2dinvOutputFile;
    // A stored value other than 1 counts as 0, so the method always fits the two entries below: 0
    // is Average, 1 is Median.
    m_params.method = s.g_iRes2dinvAverageMethod == 1 ? 1 : 0;

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "File header (title)"), 0, wxLEFT | wxTOP, 8);
    m_title = new wxTextCtrl(this, kIdTitle, "", wxDefaultPosition, wxSize(340, -1));
    top->Add(m_title, 0, wxALL | wxEXPAND, 8);
    auto* grid = new wxFlexGridSizer(2, 6, 6);
    grid->Add(new wxStaticText(this, wxID_ANY, "Smallest or unit electrode spacing:"), 0,
              wxALIGN_CENTER_VERTICAL);
    m_spacing = new wxChoice(this, kIdSpacing);
    for (const TSpacingOffer& offer : SpacingOffers(m_params.spacing)) {
        m_spacing->Append(offer.text);
        // Filled in step with the choice, so entry i of the list has divisor m_aDivisors[i]. OnOk
        // looks the divisor up by the selected index and depends on this.
        m_aDivisors.push_back(offer.divisor);
    }
    // -1 stands for an empty list; OnOk then leaves the spacing undivided.
    m_iSpacingChoice = m_aDivisors.empty() ? -1 : 0;
    grid->Add(m_spacing, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "Averaging method:"), 0, wxALIGN_CENTER_VERTICAL);
    const wxString methods[] = {"Average", "Median"};
    m_method = new wxChoice(this, kIdMethod, wxDefaultPosition, wxDefaultSize, 2, methods);
    grid->Add(m_method, 1, wxEXPAND);
    grid->Add(new wxButton(this, kIdFileButton, "File:"), 0);
    // Wide enough for the proposed name whole, within reason for a long path.
    const int fileWidth =
        std::clamp(GetTextExtent(wxString::FromUTF8(m_params.file)).GetWidth() + 30, 340, 720);
    m_file = new wxTextCtrl(this, kIdFile, "", wxDefaultPosition, wxSize(fileWidth, -1));
    grid->Add(m_file, 1, wxEXPAND);
    top->Add(grid, 0, wxALL | wxEXPAND, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 8);
    SetSizerAndFit(top);

    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // Read the controls first, so the chooser is given the name now in the box and not the
            // one the dialog opened with.
            TransferDataFromWindow();
            m_params.file = ChooseInversionOutputFile(this, m_params.file);
            m_file->SetValue(m_params.file);
        },
        kIdFileButton);
    // The handler does not skip the event, so wxDialog's own OK handling does not close the dialog
    // behind OnOk's checks.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
}

bool CRes2dinvDlg::TransferDataToWindow() {
    m_title->SetValue(m_params.title);
    m_spacing->SetSelection(m_iSpacingChoice);
    m_method->SetSelection(m_params.method == 1 ? 1 : 0);
    m_file->SetValue(m_params.file);
    return true;
}

bool CRes2dinvDlg::TransferDataFromWindow() {
    m_params.title = m_title->GetValue().ToStdString();
    m_iSpacingChoice = m_spacing->GetSelection();
    m_params.method = m_method->GetSelection() == 1 ? 1 : 0;
    m_params.file = m_file->GetValue().ToStdString();
    return true;
}

void CRes2dinvDlg::OnOk() {
    TransferDataFromWindow();
    // A name the export would refuse is refused here, before the question, with the dialog
    // and what was typed kept.
    if (const std::string refusal = OutputRefusedBeforeAsking(m_params.file); !refusal.empty()) {
        ShowMessage(refusal, MsgIcon::Warning);
        return;
    }
    // With an error code passed, exists answers false on failure instead of throwing, and the
    // question is then not asked.
    std::error_code error;
    if (std::filesystem::exists(m_params.file, error) &&
        ShowMessage("Output file " + m_params.file +
                        " already exists.\nDo you want to overwrite existing file?",
                    MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes) != MsgAnswer::Yes)
        return;
    ExportFileSettings& s = AppExportFileSettings();
    s.g_strRes2dinvHeader = m_params.title;
    // Each format remembers its own file, so the other never proposes what this one wrote.
    (m_params.threeD ? s.g_strRes3dinvOutputFile : s.g_strRes2dinvOutputFile) = m_params.file;
    s.g_iRes2dinvAverageMethod = m_params.method;
    // A common spacing of 10 with divisor 2 chosen comes back as 5. The division changes m_params
    // in place, so it stands after the last early return: done on a refused OK, it would be
    // applied again on the next one.
    if (m_iSpacingChoice >= 0 && m_iSpacingChoice < static_cast<int>(m_aDivisors.size()))
        m_params.spacing /= m_aDivisors[m_iSpacingChoice];
    EndModal(wxID_OK);
}

}  // namespace tarvex
