/*
 * Lets the user set up a magnetic field reconstruction, then runs it on the chosen survey lines.
 * The dialog edits its own copy of the document's setup, and the runner copies that back, with the
 * line numbers, once the dialog ends with OK. The runner then saves the settings, reconstructs
 * under a progress display and opens the reading view when that succeeds. The spectral model is
 * the exception: its sub-dialog writes directly to the document.
 */
#include "kvr/ui/kvr_field_reconstruction_dlg.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/command_ids.h"
#include "gui/dialog_range.h"
#include "kvr/reconstruction/reconstruct_field.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "model/ui/doc_commands.h"
#include "model/ui/export_progress_dlg.h"
#include "model/ui/kvr_solbry_dlg.h"
#include "model/ui/spectra_model_dlg.h"
#include "model/ui/survey_document.h"
#include "platform/message_box.h"
#include "settings/kvr_settings.h"

namespace tarvex {
namespace {

// Appends the channels in index order to an unsorted choice, so an item's position is the channel
// index that the setup stores.
wxChoice* ChannelList(wxWindow* parent, int id, const SurveyDoc& doc) {
    auto* list = new wxChoice(parent, id);
    for (int c = 0; c < doc.m_nChannelCount; ++c)
        list->Append(wxString::FromUTF8(doc.m_aChannelNames[c]));
    return list;
}

// Brings a stored index into the list's range: with 5 channels, 9 selects item 4 and -1 selects
// item 0. An empty list is left alone because std::clamp needs an upper bound not below the lower
// one, and here it would be -1.
void Select(wxChoice* list, int item) {
    if (!list->IsEmpty())
        list->SetSelection(std::clamp(item, 0, static_cast<int>(list->GetCount()) - 1));
}

// With nothing selected wxChoice reports -1, which becomes channel 0, so the setup never receives
// a negative index from here.
int Selected(wxChoice* list) { return std::max(list->GetSelection(), 0); }

// Adds two cells, caption and control, which make one row only as long as the grid has two
// columns.
void AddRow(wxWindow* parent, wxFlexGridSizer* grid, const char* text, wxWindow* control) {
    grid->Add(new wxStaticText(parent, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(control, 0, wxEXPAND);
}

}  // namespace

// Copies the setup but keeps a reference to the document, which must therefore outlive the dialog.
// The constructor builds the controls and fills the line list; the setup's values are shown later
// by TransferDataToWindow.
CKVRFieldRecontructionDlg::CKVRFieldRecontructionDlg(wxWindow* parent, SurveyDoc& doc)
    : wxDialog(parent, 372, "KVR field reconstruction"),
      m_setup(doc.m_KvrReconstruction),
      m_doc(doc) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxFlexGridSizer(2, 4, 6);
    m_x = ChannelList(this, 1571, doc);
    m_y = ChannelList(this, 1572, doc);
    m_master = ChannelList(this, 1573, doc);
    m_slave = ChannelList(this, 1574, doc);
    m_reconstructed = ChannelList(this, 1575, doc);
    m_variation = ChannelList(this, 1578, doc);
    m_lag = new wxTextCtrl(this, 1374);
    m_vertical = new wxTextCtrl(this, 1375);
    m_type = new wxChoice(this, 1581);
    // The order of these two items matters: position 0 or 1 is doubled to form m_nType when the
    // dialog is read back.
    m_type->Append("Time based");
    m_type->Append("Position Based");
    AddRow(this, left, "X position:", m_x);
    AddRow(this, left, "Y position:", m_y);
    AddRow(this, left, "Master:", m_master);
    AddRow(this, left, "Slave:", m_slave);
    AddRow(this, left, "Master-Slave Lag, meteres:", m_lag);
    AddRow(this, left, "Vertical separation, meteres:", m_vertical);
    AddRow(this, left, "ReconstructionType:", m_type);
    AddRow(this, left, "Reconstructed Field:", m_reconstructed);
    AddRow(this, left, "Reconstructed Time Variation:", m_variation);
    columns->Add(left, 0, wxALL, 6);

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxStaticText(this, wxID_ANY, "Lines to process:"));
    m_lines =
        new wxListBox(this, 1315, wxDefaultPosition, wxSize(160, 160), 0, nullptr, wxLB_EXTENDED);
    right->Add(m_lines, 1, wxEXPAND);
    auto* select = new wxBoxSizer(wxHORIZONTAL);
    select->Add(new wxButton(this, 1576, "Select all"));
    select->Add(new wxButton(this, 1577, "De-Select All"), 0, wxLEFT, 4);
    right->Add(select, 0, wxTOP, 4);
    columns->Add(right, 1, wxEXPAND | wxALL, 6);
    top->Add(columns, 1, wxEXPAND);

    auto* model = new wxBoxSizer(wxHORIZONTAL);
    m_automatic = new wxCheckBox(this, 1579, "Use automatic model");
    m_modelParameters = new wxButton(this, 1561, "Model parameters");
    m_spectrumParameters = new wxButton(this, 1562, "Spectrum parameters");
    model->Add(m_automatic, 0, wxALIGN_CENTER_VERTICAL);
    model->Add(m_modelParameters, 0, wxLEFT, 8);
    model->Add(m_spectrumParameters, 0, wxLEFT, 8);
    top->Add(model, 0, wxALL, 6);

    auto* margins = new wxBoxSizer(wxHORIZONTAL);
    m_margins = new wxCheckBox(this, 1615, "Linearly reduce side effect");
    m_left = new wxTextCtrl(this, 1616);
    m_right = new wxTextCtrl(this, 1617);
    margins->Add(m_margins, 0, wxALIGN_CENTER_VERTICAL);
    margins->Add(new wxStaticText(this, wxID_ANY, "Left margin,% :"), 0,
                 wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    margins->Add(m_left);
    margins->Add(new wxStaticText(this, wxID_ANY, "Right margin,% :"), 0,
                 wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    margins->Add(m_right);
    top->Add(margins, 0, wxALL, 6);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);

    // The survey's lines, the last first; those chosen last time are selected again.
    if (doc.m_pGrid) {
        TLineArray& lines = *doc.m_pGrid->GetLines();
        // The loop runs over line indices, while the text and the remembered choice use line
        // numbers. Indices 0 to 2 numbered 10, 20 and 30 are listed as 30, 20, 10.
        for (int line = doc.m_pGrid->GetLastLine(); line >= doc.m_pGrid->GetFirstLine(); --line) {
            const int number = lines.GetLineNumber(line);
            const int item = m_lines->Append(wxString::Format("line %d", number));
            if (std::find(doc.m_awReconstructionLines.begin(), doc.m_awReconstructionLines.end(),
                          number) != doc.m_awReconstructionLines.end())
                m_lines->SetSelection(item);
        }
    }

    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            for (unsigned i = 0; i < m_lines->GetCount(); ++i) m_lines->SetSelection(i);
        },
        1576);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { m_lines->DeselectAll(); }, 1577);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnModelParameters(); }, 1561);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSpectrumParameters(); }, 1562);
    m_automatic->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateEnabling(); });
    m_margins->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateEnabling(); });
}

// wxWidgets calls this when the dialog is initialised for showing. It reads only m_setup, and the
// line selection is left as the constructor made it.
bool CKVRFieldRecontructionDlg::TransferDataToWindow() {
    Select(m_x, m_setup.m_nXColumn);
    Select(m_y, m_setup.m_nYColumn);
    Select(m_master, m_setup.m_nMaster);
    Select(m_slave, m_setup.m_nSlave);
    Select(m_reconstructed, m_setup.m_nReconstructed);
    Select(m_variation, m_setup.m_nVariation);
    m_lag->ChangeValue(DialogNumberText(m_setup.m_dLag));
    m_vertical->ChangeValue(DialogNumberText(m_setup.m_dVerticalSeparation));
    // Types 2 and 3 are the position based ones; the lower bit repeats the automatic model flag,
    // which has its own check box.
    m_type->SetSelection(m_setup.m_nType >= 2 ? 1 : 0);
    m_automatic->SetValue(m_setup.m_bAutoSpectra != 0);
    m_margins->SetValue(m_setup.m_bUseMargins != 0);
    m_left->ChangeValue(DialogNumberText(m_setup.m_dLeftMargin));
    m_right->ChangeValue(DialogNumberText(m_setup.m_dRightMargin));
    // Setting a check box from code sends no event, so the dependent controls must be updated
    // explicitly.
    UpdateEnabling();
    return true;
}

// Exactly one of the two parameter buttons is enabled, depending on the automatic model box. The
// margin fields follow their own box.
void CKVRFieldRecontructionDlg::UpdateEnabling() {
    const bool automatic = m_automatic->GetValue();
    m_spectrumParameters->Enable(!automatic);
    m_modelParameters->Enable(automatic);
    m_left->Enable(m_margins->GetValue());
    m_right->Enable(m_margins->GetValue());
}

// Runs when OK is pressed; returning false keeps the dialog open. At least one line must be
// selected and the four numbers must pass their range checks before any member changes.
bool CKVRFieldRecontructionDlg::TransferDataFromWindow() {
    wxArrayInt chosen;
    m_lines->GetSelections(chosen);
    if (chosen.empty()) {
        ShowMessage("No lines selected for processing. Please select one or more lines.",
                    MsgIcon::Information);
        return false;
    }
    // Starting from m_setup keeps the values OnModelParameters put there, which have no control in
    // this window. A failed range check discards only this copy.
    TKvrReconstructionSetup s = m_setup;
    // The margins are checked even when their box is off and the fields are disabled.
    if (!ReadRangedDouble(m_lag, 10.0, 1000000.0, s.m_dLag) ||
        !ReadRangedDouble(m_vertical, 0.0, 1000000.0, s.m_dVerticalSeparation) ||
        !ReadRangedDouble(m_left, 0.0, 100.0, s.m_dLeftMargin) ||
        !ReadRangedDouble(m_right, 0.0, 100.0, s.m_dRightMargin))
        return false;
    std::vector<int> lines;
    for (int item : chosen) {
        long number = 0;
        if (m_lines->GetString(item).AfterFirst(' ').ToLong(&number))
            lines.push_back(static_cast<int>(number));
    }
    s.m_nXColumn = Selected(m_x);
    s.m_nYColumn = Selected(m_y);
    s.m_nMaster = Selected(m_master);
    s.m_nSlave = Selected(m_slave);
    s.m_nReconstructed = Selected(m_reconstructed);
    s.m_nVariation = Selected(m_variation);
    s.m_bAutoSpectra = m_automatic->GetValue() ? 1 : 0;
    // Packs both choices into one value, so m_bAutoSpectra must be set first. Time based gives 0,
    // or 1 with the automatic model; position based gives 2 or 3.
    s.m_nType = 2 * m_type->GetSelection() + s.m_bAutoSpectra;
    s.m_bUseMargins = m_margins->GetValue() ? 1 : 0;
    m_setup = s;
    m_anLines = std::move(lines);
    return true;
}

// Accepted values go into m_setup only, so they reach the document just when the outer dialog is
// accepted too.
void CKVRFieldRecontructionDlg::OnModelParameters() {
    CSpectraModelDlg dialog(this);
    dialog.m_nGeologyChoice = m_setup.m_nGeoSlopes;
    dialog.m_nTimeChoice = m_setup.m_nTimeSlopes;
    dialog.m_nLowFreqPoints = m_setup.m_nStartPoints;
    dialog.m_dTailLength = m_setup.m_dTail;
    if (dialog.ShowModal() != wxID_OK) return;
    m_setup.m_nGeoSlopes = dialog.m_nGeologyChoice;
    m_setup.m_nTimeSlopes = dialog.m_nTimeChoice;
    m_setup.m_nStartPoints = dialog.m_nLowFreqPoints;
    m_setup.m_dTail = dialog.m_dTailLength;
}

// Edits the document's spectral model itself, so accepted values are in place as soon as this
// inner dialog closes, whatever the outer one returns.
void CKVRFieldRecontructionDlg::OnSpectrumParameters() {
    CKVRSolbryDlg dialog(this, "Model parameters");
    dialog.SetFromModel(m_doc.m_SpectralModel);
    if (dialog.ShowModal() == wxID_OK) dialog.StoreInModel(m_doc.m_SpectralModel);
}

// Does nothing without a grid and a reading array. A non-empty run callback stands in for
// ShowModal, and its answer is treated the same way; it has to leave m_setup and m_anLines filled,
// as TransferDataFromWindow does.
void RunReconstructField(CTarvex96Doc& doc, wxWindow* parent,
                         const ReconstructionDialogRunner& run) {
    if (!doc.m_pGrid || !doc.m_pReadingArray) return;
    CKVRFieldRecontructionDlg dialog(parent, doc);
    const int answer = run ? run(dialog) : dialog.ShowModal();
    if (answer != wxID_OK) return;

    KvrSettings& settings = AppKvrSettings();
    // The document gets the new setup before ReconstructField runs, since that call receives the
    // document and the line numbers but no setup of its own.
    doc.m_KvrReconstruction = dialog.m_setup;
    doc.m_awReconstructionLines.assign(dialog.m_anLines.begin(), dialog.m_anLines.end());
    StoreReconstructionSetup(doc.m_KvrReconstruction, settings);
    SwitchReconstructionComponents(doc.m_KvrReconstruction, doc.m_SpectralModel, settings);
    // Comes after the component switch, which is also given the model, so whatever the switch may
    // change there is stored as well.
    StoreModelValues(doc.m_SpectralModel, settings);

    const bool open = RunWithProgress(parent, [&](IProgress& progress) {
                          return ReconstructField(doc, dialog.m_anLines, progress) ? 1 : 0;
                      }) != 0;
    if (open) {
        doc.OpenReadingView();
        doc.RefreshAllViews();
    }
    // Set even when the reconstruction returns false, because the document's setup and line choice
    // have already been replaced.
    doc.SetModifiedFlag(true);
}

void RegisterReconstructFieldCommand() {
    RegisterDocCommand({cmd::kReconstructField,
                        {{slot::kKvrDocument, kDocumentWindows, "&Reconstruct Magnetic Field"}},
                        [](SurveyDoc& survey) {
                            // The command is registered for SurveyDoc, but the reconstruction
                            // needs a CTarvex96Doc; other document types are ignored.
                            auto* doc = dynamic_cast<CTarvex96Doc*>(&survey);
                            if (!doc) return;
                            wxView* view = doc->GetFirstView();
                            // The first view's frame becomes the dialog's parent, with the
                            // application's top window as the fallback for a document without a
                            // view or frame.
                            RunReconstructField(*doc, view && view->GetFrame()
                                                          ? view->GetFrame()
                                                          : wxTheApp->GetTopWindow());
                        },
                        {}});
}

}  // namespace tarvex
