/*
 * Fills the plots' dialog slot with a function that copies the caller's fields into a
 * CDiurnalSetupDlg, runs it, and copies the answers back on OK. The baseStation flag picks which
 * of the dialog's two modes is shown.
 */
#include "app/ui/plot_time_offset_dialog.h"

#include "positioning/ui/diurnal_setup_dlg.h"
#include "views/plots/ui/reading_view.h"
#include "views/plots/ui/time_plot_view.h"

namespace tarvex {

void InstallPlotTimeOffsetDialog() {
    TimeOffsetDialogSlot() = [](wxWindow* parent, bool baseStation, const LocalTimeZone& local,
                                TimeBiasDialogStart& fields, double& fieldBias) {
        CDiurnalSetupDlg dialog(
            parent,
            baseStation ? CDiurnalSetupDlg::kDiurnalSetup : CDiurnalSetupDlg::kReadingsTimeOffset,
            local);
        dialog.m_dTimeBias = fields.bias;
        dialog.m_nTimeUnit = fields.unit;
        dialog.m_nTimeZone = fields.zone;
        dialog.m_bUtc = fields.utc;
        dialog.m_bApplyToPositions = fields.applyToPositions;
        dialog.m_strLastUsed = fields.lastUsed;
        dialog.m_dDiurnalBias = fieldBias;
        // Run as every plot dialog is, so that tests can answer it.
        if (RunPlotDialog(dialog) != wxID_OK) return false;
        // The caller's values are written only from here on, so a cancelled dialog leaves fields
        // and fieldBias as they were. The last-used text goes in but is not copied back.
        const TimeBiasChoice choice = dialog.Choice();
        fields.bias = choice.bias;
        fields.unit = choice.unit;
        fields.zone = choice.zone;
        fields.utc = choice.utc;
        fields.applyToPositions = dialog.m_bApplyToPositions;
        fieldBias = dialog.m_dDiurnalBias;
        return true;
    };
}

}  // namespace tarvex
