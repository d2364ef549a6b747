/*
 * Runs the reconstruction over the chosen lines of a survey and writes two channels back into its
 * readings. For each line ReconstructField copies positions, master and slave into work arrays in
 * reverse reading order, has the time-based or distance-based routine fill the result, tapers it
 * if asked, fills its gaps and stores variation and master minus variation. One LineReconstruction
 * serves all lines and points into the document's spectral model, so an automatic fit changes the
 * document itself. ShowResultChannels then sets up the plot, also after a failed line or a cancel.
 */
#include "kvr/reconstruction/reconstruct_field.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "kvr/reconstruction/lag_filter.h"
#include "kvr/reconstruction/reconstruct_line.h"
#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "model/view_state/plot_state.h"
#include "platform/message_box.h"

namespace tarvex {
namespace {

// Channel values are stored in thousandths of the field's unit.
constexpr double kChannelScale = 1000.0;

// Work series of one line, all of the same length and in the same reversed order.
struct LineArrays {
    std::vector<double> x, y, master, slave, result;
};

// Turns a failed allocation into false, so that the caller can report it and still mark earlier
// lines as modified.
bool MakeArrays(LineArrays& a, int n) {
    try {
        for (auto* v : {&a.x, &a.y, &a.master, &a.slave, &a.result}) v->assign(n, 0.0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// The plotted channels and the profile stretch of the window that shows the result.
void ShowResultChannels(SurveyDoc& doc) {
    ProfilePlotState& plot = PlotState();
    for (int i = 0; i < 16; ++i) plot.SetShown(i, 0);
    plot.SetShown(doc.m_KvrReconstruction.m_nMaster, 1);
    plot.SetShown(doc.m_KvrReconstruction.m_nReconstructed, 1);
    TGrid& grid = *doc.m_pGrid;
    // A grid without lines has no first or last position to ask for, so the plotted stretch stays
    // as it was.
    if (grid.GetLastLine() < grid.GetFirstLine()) return;
    TLineArray& lines = *grid.GetLines();
    doc.m_posPlotFirst = lines.GetFirstPosition(grid.GetFirstLine());
    doc.m_posPlotSecond = lines.GetLastPosition(grid.GetLastLine());
    plot.bPlotWholeGrid = 1;
}

}  // namespace

bool ReconstructField(SurveyDoc& doc, const std::vector<int>& lineNumbers, IProgress& progress,
                      SpectralFitProgress* fitProgress) {
    const TKvrReconstructionSetup& setup = doc.m_KvrReconstruction;
    TReadingArray& readings = *doc.m_pReadingArray;
    TGrid& grid = *doc.m_pGrid;
    TLineArray& lines = *grid.GetLines();
    const int channels = doc.m_nChannelCount;
    // All six columns are checked before anything is read or written, so a refusal here leaves the
    // readings untouched.
    for (int c : {setup.m_nXColumn, setup.m_nYColumn, setup.m_nMaster, setup.m_nSlave,
                  setup.m_nReconstructed, setup.m_nVariation})
        if (c < 0 || c >= channels) {
            ShowMessage("The channels chosen for the reconstruction are not all in this survey.",
                        MsgIcon::Information);
            return false;
        }

    progress.SetTitle("KVR reconstruction");
    progress.SetRange(0, static_cast<int>(lineNumbers.size()));
    LineReconstruction work;
    // The set-up holds a percentage and the fit takes a fraction: 5 becomes 0.05.
    work.tailFraction = setup.m_dTail / 100.0;
    work.lag = setup.m_dLag;
    work.startPoints = setup.m_nStartPoints;
    work.presence = doc.m_SpectralModel.m_aPresence;
    // A pointer, not a copy: with automatic spectra each line's fit overwrites the document's
    // model, which ends up holding the values of the last line tried.
    work.model = doc.m_SpectralModel.m_adValues;
    work.automatic = setup.m_bAutoSpectra != 0;
    work.verticalSeparation = setup.m_dVerticalSeparation;
    work.progress = fitProgress;

    bool changed = false;
    for (int line = grid.GetLastLine(); line >= grid.GetFirstLine(); --line) {
        if (lines.IsDeleted(line)) continue;
        const int number = lines.GetLineNumber(line);
        const auto chosen = std::find(lineNumbers.begin(), lineNumbers.end(), number);
        if (chosen == lineNumbers.end()) continue;
        const int first = lines.GetFirstIndex(line), last = lines.GetLastIndex(line);
        const int n = last - first + 1;
        LineArrays a;
        // An index range without readings ends the run the same way as a failed allocation.
        if (n < 1 || !MakeArrays(a, n)) {
            ShowMessage("Can not allocate memory for KVR reconstruction", MsgIcon::Information);
            if (changed) doc.SetModifiedFlag();
            return false;
        }
        for (int i = 0; i < n; ++i) {
            // Entry 0 is the line's last reading. The stretch at the end of the series that the
            // filter cannot estimate therefore falls on the line's first readings. The write-back
            // below must use the same mapping.
            const int r = last - i;
            a.x[i] = readings.GetValue(r, setup.m_nXColumn) / kChannelScale;
            a.y[i] = readings.GetValue(r, setup.m_nYColumn) / kChannelScale;
            a.master[i] = readings.GetValue(r, setup.m_nMaster) / kChannelScale;
            a.slave[i] = readings.GetValue(r, setup.m_nSlave) / kChannelScale;
        }
        // The line routine can refuse a line before its fit clears the model; clearing here keeps
        // the previous line's values from lingering.
        if (work.automatic)
            for (double& v : doc.m_SpectralModel.m_adValues) v = 0.0;
        std::string message;
        const int done =
            setup.PositionBased()
                ? ReconstructByDistance(a.x.data(), a.y.data(), a.master.data(), a.slave.data(),
                                        a.result.data(), n, work, message)
                : ReconstructByTime(a.x.data(), a.y.data(), a.master.data(), a.slave.data(),
                                    a.result.data(), n, work, message);
        // Any result but 1 ends the run, yet control still reaches the plot set-up and returns
        // true. Only a negative result gets the line number put before its message.
        if (done != 1) {
            if (done < 0) {
                char prefix[64];
                std::snprintf(prefix, sizeof prefix, "Line %d can not be reconstructed. ", number);
                message = prefix + message;
            }
            ShowMessage(message, MsgIcon::Information);
            break;
        }
        // Tapering has to come before the gaps are filled. It finds the run by its markers, and a
        // right-hand ramp ends at 0, so the fill then carries 0 and the reconstructed field equals
        // the master there.
        if (setup.m_bUseMargins)
            TaperMargins(a.result.data(), n, kNoVariation, setup.m_dLeftMargin,
                         setup.m_dRightMargin);
        double lastValid = a.result[0];
        // Marked entries repeat the last known variation: 3, 4, marker, marker is stored as 3, 4,
        // 4, 4 before scaling. This keeps the marker from being subtracted from the master after a
        // known value.
        for (int i = 0; i < n; ++i) {
            if (a.result[i] != kNoVariation) lastValid = a.result[i];
            const double variation = lastValid * kChannelScale;
            const int r = last - i;
            readings.SetValue(r, setup.m_nVariation, variation);
            readings.SetValue(r, setup.m_nReconstructed, a.master[i] * kChannelScale - variation);
        }
        changed = true;
        progress.SetPos(static_cast<int>(chosen - lineNumbers.begin()) + 1);
        progress.SetStatus("Line " + std::to_string(number));
        // Checked after the line is stored, so a cancel never leaves a line half written.
        if (progress.CheckCancel()) break;
    }
    ShowResultChannels(doc);
    if (changed) doc.SetModifiedFlag();
    return true;
}

}  // namespace tarvex
