// "KVR field reconstruction": the channels, the sensors' lag and vertical separation, the
// lines, the kind of reconstruction and its spectral model, and the end tapers; and the
// document command that runs it and shows the result in a profile window.
#pragma once

#include <functional>
#include <vector>

#include <wx/dialog.h>

#include "model/records/kvr_reconstruction_setup.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxListBox;
class wxTextCtrl;

namespace tarvex {

class CTarvex96Doc;
class SurveyDoc;

class CKVRFieldRecontructionDlg : public wxDialog {
public:
    CKVRFieldRecontructionDlg(wxWindow* parent, SurveyDoc& doc);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void UpdateEnabling();

    // The values (the document's at the start).
    TKvrReconstructionSetup m_setup;
    std::vector<int> m_anLines;  // the chosen line numbers, after OK

    wxChoice* m_x = nullptr;                   // 1571
    wxChoice* m_y = nullptr;                   // 1572
    wxChoice* m_master = nullptr;              // 1573
    wxChoice* m_slave = nullptr;               // 1574
    wxChoice* m_reconstructed = nullptr;       // 1575
    wxChoice* m_variation = nullptr;           // 1578
    wxTextCtrl* m_lag = nullptr;               // 1374
    wxTextCtrl* m_vertical = nullptr;          // 1375
    wxListBox* m_lines = nullptr;              // 1315
    wxChoice* m_type = nullptr;                // 1581
    wxCheckBox* m_automatic = nullptr;         // 1579
    wxButton* m_modelParameters = nullptr;     // 1561
    wxButton* m_spectrumParameters = nullptr;  // 1562
    wxCheckBox* m_margins = nullptr;           // 1615
    wxTextCtrl* m_left = nullptr;              // 1616
    wxTextCtrl* m_right = nullptr;             // 1617

private:
    void OnModelParameters();
    void OnSpectrumParameters();

    SurveyDoc& m_doc;
};

// How the command shows a dialog: modally, unless a test answers in its place.
using ReconstructionDialogRunner = std::function<int(wxDialog&)>;

// KVR Tools > Reconstruct Magnetic Field on the document: the dialog, then the work, then
// a profile window of the master and the reconstructed field.
void RunReconstructField(CTarvex96Doc& doc, wxWindow* parent,
                         const ReconstructionDialogRunner& run = nullptr);

// Makes the command one of the document's (its window's KVR Tools menu runs it). Called once
// at program start.
void RegisterReconstructFieldCommand();

}  // namespace tarvex
