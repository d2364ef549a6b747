// "More SOLBRY Variables": the eleven values of the spectral model (three geologic and two
// time-variation components, each an amplitude and a decay, and the noise amplitude). The
// reconstruction tool takes them as its parameters; the spectrum window and the field
// reconstruction edit the document's model with it under a caption of their own, so it sits
// with the document's windows.
#pragma once

#include <array>

#include <wx/dialog.h>

#include "model/records/spectral_model.h"

class wxTextCtrl;

namespace tarvex {

class CKVRSolbryDlg : public wxDialog {
public:
    static constexpr int kIdFirst = 1375;  // 1375 .. 1385, in the order of m_afValues
    static constexpr int kValues = 11;

    // The caption, when not empty, replaces the title.
    CKVRSolbryDlg(wxWindow* parent, const wxString& caption = wxEmptyString);

    bool TransferDataToWindow() override;
    // Every field must be a number in its fixed range; then amplitudes may not grow and
    // decays may not steepen from one component to the next.
    bool TransferDataFromWindow() override;

    wxTextCtrl* Edit(int i) const { return m_edits[i]; }

    // First, second, third geologic amplitude and decay, first and second time-variation
    // amplitude and decay, noise amplitude.
    std::array<float, kValues> m_afValues{};

    // The document's model (N, A1, s1 .. A5, s5) in the dialog's order and back.
    void SetFromModel(const TSpectralModel& model);
    void StoreInModel(TSpectralModel& model) const;

private:
    std::array<wxTextCtrl*, kValues> m_edits{};
};

}  // namespace tarvex
