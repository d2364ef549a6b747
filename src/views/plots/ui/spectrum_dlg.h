// "One-dimensional Spectral Display Setup": the channel, the stretch of marks, the shown
// frequencies and the kind of spectrum (with or without a fitted model) of a spectrum window.
#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>

#include "model/records/spectral_model.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

namespace tarvex {

class CSpectrumDlg : public wxDialog {
public:
    static constexpr int kIdChannels = 1350;
    static constexpr int kIdFrom = 1393;
    static constexpr int kIdTo = 1394;
    static constexpr int kIdAvailable = 1396;
    static constexpr int kIdFreqMin = 1395;
    static constexpr int kIdFreqMax = 1405;
    static constexpr int kIdType = 1560;
    static constexpr int kIdModelParameters = 1561;
    static constexpr int kIdX = 1567;
    static constexpr int kIdY = 1568;
    static constexpr int kIdModifySlopes = 1570;
    static constexpr int kIdShowSlopes = 1614;

    CSpectrumDlg(wxWindow* parent, const std::vector<std::string>& channelNames);
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void OnModelParameters();
    void OnTypeChanged();
    // "Modify slopes...": the model's eleven values by hand; written back on OK.
    void OnModifySlopes();
    // The seven estimation settings in and out of the dialog's members.
    void SetSettings(const TSpectrumSettings& settings);
    TSpectrumSettings Settings() const;

    int m_nMinMark = 0, m_nMaxMark = 0;
    int m_nGeologyChoice = 0;
    int m_nLowFreqPoints = 20;
    double m_dTailLength = 5.0;
    int m_nTimeChoice = 0;
    int m_nTo = 0, m_nFrom = 0;
    int m_nChannel = -1;
    float m_fFreqMin = 0.0f, m_fFreqMax = 0.0f;
    int m_nSpectrumType = 0;
    int m_nXChannel = -1, m_nYChannel = -1;
    int m_bShowSlopes = 0;
    // The document's spectral model, which "Modify slopes..." edits (none: the button is off).
    TSpectralModel* m_pSpectralModel = nullptr;

    wxChoice* TypeChoice() const { return m_pType; }
    wxTextCtrl* FromEdit() const { return m_pFrom; }
    wxTextCtrl* ToEdit() const { return m_pTo; }

private:
    void EnableControls();

    wxListBox* m_pChannels = nullptr;
    wxTextCtrl* m_pFrom = nullptr;
    wxTextCtrl* m_pTo = nullptr;
    wxStaticText* m_pAvailable = nullptr;
    wxTextCtrl* m_pFreqMin = nullptr;
    wxTextCtrl* m_pFreqMax = nullptr;
    wxChoice* m_pType = nullptr;
    wxButton* m_pModel = nullptr;
    wxChoice* m_pX = nullptr;
    wxChoice* m_pY = nullptr;
    wxButton* m_pModifySlopes = nullptr;
    wxCheckBox* m_pShowSlopes = nullptr;
};

}  // namespace tarvex
