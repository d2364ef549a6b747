/*
 * Edits eleven model values as text, one edit per array slot, and checks them in two passes: first
 * the fixed ranges, then those that depend on other fields. SetFromModel before showing and
 * StoreInModel after OK carry the values between the model's order and the dialog's. In between,
 * the dialog works on m_afValues alone.
 */
#include "model/ui/kvr_solbry_dlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_range.h"

namespace tarvex {
namespace {

const char* const kLabels[CKVRSolbryDlg::kValues] = {
    "First geologic amplitude (intercept)",
    "First geologic decay (slope)",
    "Second geologic amplitude (intercept)",
    "Second geologic decay (slope)",
    "Third geologic amplitude (intercept)",
    "Third geologic decay (slope)",
    "First time variation amplitude (intercept)",
    "First time variation decay (slope)",
    "Second time variation amplitude (intercept)",
    "Second time variation decay (slope)",
    "Noise amplitude (intercept)",
};

// Field order: A1 s1 A2 s2 A3 s3 T1 sT1 T2 sT2 N.
enum Field { kA1, kS1, kA2, kS2, kA3, kS3, kT1, kST1, kT2, kST2, kNoise };

}  // namespace

CKVRSolbryDlg::CKVRSolbryDlg(wxWindow* parent, const wxString& caption)
    : wxDialog(parent, wxID_ANY, caption.empty() ? wxString("More SOLBRY Variables") : caption) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    for (int i = 0; i < kValues; ++i) {
        grid->Add(new wxStaticText(this, wxID_ANY, kLabels[i]), 0, wxALIGN_CENTER_VERTICAL);
        m_edits[i] = new wxTextCtrl(this, kIdFirst + i);
        grid->Add(m_edits[i], 0);
    }
    top->Add(grid, 0, wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

bool CKVRSolbryDlg::TransferDataToWindow() {
    // %g writes six significant digits, so 1234567 shows as 1.23457e+06.
    for (int i = 0; i < kValues; ++i)
        m_edits[i]->ChangeValue(wxString::Format("%g", m_afValues[i]));
    return true;
}

bool CKVRSolbryDlg::TransferDataFromWindow() {
    struct Range {
        double low, high;
    };
    const struct {
        int field;
        Range range;
    } fixed[] = {{kA1, {0, 1e8}},
                 {kS1, {-1e8, 0}},
                 {kT1, {0, 1e8}},
                 {kST1, {-1e8, 0}},
                 {kNoise, {-1e8, 1e8}}};
    // Holds the parsed values until all have passed, so a refused OK leaves m_afValues as it was.
    std::array<double, kValues> v{};
    for (int i = 0; i < kValues; ++i) {
        bool ok = true;
        bool ranged = false;
        for (const auto& f : fixed)
            if (f.field == i) {
                ok = ReadRangedDouble(m_edits[i], f.range.low, f.range.high, v[i]);
                ranged = true;
            }
        if (!ranged) ok = ReadDialogDouble(m_edits[i], v[i]);  // its range hangs on another field
        if (!ok) return false;
    }
    // Each further component lies at or below the one before it.
    const struct {
        int field;
        Range range;
    } dependent[] = {{kA2, {0, v[kA1]}}, {kA3, {0, v[kA2]}}, {kS2, {v[kS1], 0}},
                     {kS3, {v[kS2], 0}}, {kT2, {0, v[kT1]}}, {kST2, {v[kST1], 0}}};
    // The bounds were copied from v when the table was built, and the field behind each bound is
    // checked earlier, here or in the first pass. With A1 = 100, A2 = 60 and A3 = 80, A2 fits 0 to
    // 100 but A3 fails 0 to 60. With s1 = -2, s2 must lie between -2 and 0.
    for (const auto& d : dependent)
        if (!ReadRangedDouble(m_edits[d.field], d.range.low, d.range.high, v[d.field]))
            return false;
    for (int i = 0; i < kValues; ++i) m_afValues[i] = static_cast<float>(v[i]);
    return true;
}

// Slot 0 of the model is the noise, which the dialog keeps last, so the other values shift by one:
// kA1 (0) comes from slot 1 and kST2 (9) from slot 10.
void CKVRSolbryDlg::SetFromModel(const TSpectralModel& model) {
    for (int i = 0; i < kValues - 1; ++i)
        m_afValues[i] = static_cast<float>(model.m_adValues[i + 1]);
    m_afValues[kNoise] = static_cast<float>(model.m_adValues[0]);
}

void CKVRSolbryDlg::StoreInModel(TSpectralModel& model) const {
    for (int i = 0; i < kValues - 1; ++i) model.m_adValues[i + 1] = m_afValues[i];
    model.m_adValues[0] = m_afValues[kNoise];
}

}  // namespace tarvex
