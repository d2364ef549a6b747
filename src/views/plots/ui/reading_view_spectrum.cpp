// The spectrum commands of the profile window: the spectral display set-up, the frequency
// range and the slope tool.
#include <algorithm>

#include <wx/app.h>

#include "model/containers/position_array.h"
#include "model/ui/survey_document.h"
#include "model/view_state/plot_state.h"
#include "platform/message_box.h"
#include "views/plots/profile_readings_edits.h"
#include "views/plots/spectrum_view_math.h"
#include "views/plots/ui/reading_view.h"
#include "views/plots/ui/set_freq_dlg.h"
#include "views/plots/ui/slope_type_dlg.h"
#include "views/plots/ui/spectra_model_progress.h"
#include "views/plots/ui/spectrum_dlg.h"

namespace tarvex {

namespace {

// The plot range's first end is the earlier reading, as the profile window reads it.
void OrderStretch(const TPosition& a, const TPosition& b, TPosition& first, TPosition& second) {
    // On equal indexes a stays first. The outputs must not be the same objects as a or b: first is
    // written before the second value is read, so a shared object would end up in both ends.
    const bool aEarlier = a.GetReadingIndex() <= b.GetReadingIndex();
    first = aEarlier ? a : b;
    second = aEarlier ? b : a;
}

}  // namespace

// Asks for the spectrum of a line between two hit positions and opens a window for it. Null comes
// back without a database or positions, for a hit outside the array, on Cancel, and when a chosen
// mark is not found between the hits. OpenReadingView takes no arguments, so the stretch, channel,
// frequencies and line ends have to be in the document and the plot state before it is called.
wxView* OpenSpectrumOfLine(CTarvex96Doc& doc, int hitPosition1, int hitPosition2,
                           wxWindow* parent) {
    if (!doc.m_bKvrDatabase || !doc.m_pPositionArray) return nullptr;
    const TPositionArray& positions = *doc.m_pPositionArray;
    const int last = positions.GetLastIndex();
    if (hitPosition1 < 0 || hitPosition1 > last || hitPosition2 < 0 || hitPosition2 > last)
        return nullptr;
    const std::vector<std::string> names = ChannelNamesOf(doc);
    CSpectrumDlg dialog(parent, names);
    // Marks may fall along the line, so the limits are sorted: hits with marks 40 and 10 offer 10
    // to 40, and the whole of it is preselected.
    const int a = positions.GetMark(hitPosition1), b = positions.GetMark(hitPosition2);
    dialog.m_nMinMark = dialog.m_nFrom = std::min(a, b);
    dialog.m_nMaxMark = dialog.m_nTo = std::max(a, b);
    ProfilePlotState& state = PlotState();
    dialog.m_fFreqMin = state.fFreqMin;
    dialog.m_fFreqMax = state.fFreqMax;
    dialog.m_nChannel =
        SpectrumDialogChannel(state.g_aPlotSensorShown, static_cast<int>(names.size()));
    dialog.SetSettings(doc.m_SpectrumSettings);
    dialog.m_pSpectralModel = &doc.m_SpectralModel;
    if (RunPlotDialog(dialog) != wxID_OK) return nullptr;

    // Stored before the marks are looked up, so the chosen settings are kept even if no window
    // opens below.
    doc.m_SpectrumSettings = dialog.Settings();
    ProcessSpectrumSettings() = dialog.Settings();
    // The dialog works in marks, the document in positions: each chosen mark is turned back into
    // an index, negative when there is none.
    const int from = PositionWithMark(positions, hitPosition1, hitPosition2, dialog.m_nFrom);
    const int to = PositionWithMark(positions, hitPosition1, hitPosition2, dialog.m_nTo);
    if (from < 0 || to < 0) return nullptr;
    OrderStretch(positions.GetAt(from), positions.GetAt(to), doc.m_posPlotFirst,
                 doc.m_posPlotSecond);
    const int channel = std::max(dialog.m_nChannel, 0);
    SetOnlySpectrumChannel(state, channel);
    state.fFreqMin = dialog.m_fFreqMin;
    state.fFreqMax = dialog.m_fFreqMax;
    // Both end marks count, hence the + 1: marks 10 to 40 ask for the length that suits 31
    // readings.
    state.nSpectrumLength = SpectrumLengthFor(dialog.m_nTo - dialog.m_nFrom + 1);
    state.bNextViewIsSpectrum = 1;
    state.nNextSpectrumLineEnd1 = hitPosition1;
    state.nNextSpectrumLineEnd2 = hitPosition2;
    return doc.OpenReadingView();
}

// Computes the spectrum in m_core and shows the error text, if there is one; an empty text means
// success. Only the two model types get a progress window, and for the others ComputeSpectrum
// receives a null pointer instead.
void CReadingView::RunComputeSpectrum(int channel, int from, int to) {
    CTarvex96Doc* doc = GetDocument();
    if (!doc) return;
    const int type = doc->m_SpectrumSettings.m_nSpectrumType;
    CSpectraModelProgress progress;
    const bool fits = type == kSpectrumTimeModel || type == kSpectrumDistanceModel;
    if (fits) progress.Create(nullptr);
    const std::string error =
        m_core.ComputeSpectrum(*doc, channel, from, to, fits ? &progress : nullptr);
    // The progress window goes first, so that it does not stand beside the error message.
    progress.Destroy();
    if (!error.empty()) ShowMessage(error, MsgIcon::Stop);
}

// Offers the same dialog as OpenSpectrumOfLine, but for the window already open: the answers go
// into m_core and the spectrum is computed again in place. Cancel returns before settings, stretch
// or channel are assigned.
void CReadingView::OnSpectrumSetup() {
    CTarvex96Doc* doc = GetDocument();
    if (!doc || !doc->m_pPositionArray) return;
    const TPositionArray& positions = *doc->m_pPositionArray;
    const int last = positions.GetLastIndex();
    if (m_nHitPosition1 < 0 || m_nHitPosition1 > last || m_nHitPosition2 < 0 ||
        m_nHitPosition2 > last)
        return;
    const std::vector<std::string> names = ChannelNamesOf(*doc);
    const int channels = static_cast<int>(names.size());
    CSpectrumDlg dialog(GetCanvas(), names);
    // The limits come from the line's hit positions, while the preselected marks below come from
    // the stretch now plotted, which may be shorter.
    dialog.m_nMinMark = positions.GetMark(m_nHitPosition2);
    dialog.m_nMaxMark = positions.GetMark(m_nHitPosition1);
    if (dialog.m_nMinMark > dialog.m_nMaxMark) std::swap(dialog.m_nMinMark, dialog.m_nMaxMark);
    // Copies: the marks sit in packed records, where a reference may not be bound.
    const int secondMark = m_core.m_posSecond.m_nMark;
    const int firstMark = m_core.m_posFirst.m_nMark;
    dialog.m_nFrom = std::min(secondMark, firstMark);
    dialog.m_nTo = std::max(secondMark, firstMark);
    dialog.m_fFreqMin = m_core.m_fFreqMin;
    dialog.m_fFreqMax = m_core.m_fFreqMax;
    dialog.m_nChannel = SpectrumDialogChannel(m_core.m_aPlotted, channels);
    dialog.SetSettings(doc->m_SpectrumSettings);
    dialog.m_bShowSlopes = m_core.m_bShowSlopes;
    dialog.m_pSpectralModel = &doc->m_SpectralModel;
    if (RunPlotDialog(dialog) != wxID_OK) return;

    doc->m_SpectrumSettings = dialog.Settings();
    ProcessSpectrumSettings() = dialog.Settings();
    m_core.m_bShowSlopes = dialog.m_bShowSlopes;

    const int fromPosition =
        PositionWithMark(positions, m_nHitPosition2, m_nHitPosition1, dialog.m_nFrom);
    const int toPosition =
        PositionWithMark(positions, m_nHitPosition2, m_nHitPosition1, dialog.m_nTo);
    // If either mark is not found, the old stretch stays and the other choices still apply;
    // OpenSpectrumOfLine gives up in that case.
    if (fromPosition >= 0 && toPosition >= 0)
        OrderStretch(positions.GetAt(fromPosition), positions.GetAt(toPosition), m_core.m_posFirst,
                     m_core.m_posSecond);

    const int channel = std::max(dialog.m_nChannel, 0);
    // A spectrum window plots one channel, so the others are cleared first. An index past the end
    // of the list sets none here.
    std::fill(m_core.m_aPlotted.begin(), m_core.m_aPlotted.end(), 0);
    if (channel < static_cast<int>(m_core.m_aPlotted.size()))
        m_core.m_aPlotted[static_cast<std::size_t>(channel)] = 1;
    SetOnlySpectrumChannel(PlotState(), channel);
    m_core.m_fFreqMin = dialog.m_fFreqMin;
    m_core.m_fFreqMax = dialog.m_fFreqMax;
    m_core.m_nSpectrumChannel = channel;

    int from = 0, to = 0;
    // Stretch, channel and frequencies must be in m_core by now, since the readings are worked out
    // from its state. When SpectrumReadings refuses, the spectrum is not computed again.
    if (m_core.SpectrumReadings(from, to)) RunComputeSpectrum(channel, from, to);
    // A model curve that is already there is kept; only an empty one is computed from the
    // document.
    if (m_core.m_pdModel.empty()) m_core.ComputeSpectrumModel(*doc);
    ComputeSensorRanges();
    RecalcLayout();
    Refresh(true);
}

// Changes only which frequencies are shown: the spectrum itself is not computed again, so layout
// and repaint are enough.
void CReadingView::OnSetFrequencyRange() {
    if (!GetDocument() || !m_core.m_bSpectrum) return;
    CSetFreqDlg dialog(GetCanvas());
    dialog.m_fFreqMin = m_core.m_fFreqMin;
    dialog.m_fFreqMax = m_core.m_fFreqMax;
    if (RunPlotDialog(dialog) != wxID_OK) return;
    m_core.m_fFreqMin = dialog.m_fFreqMin;
    m_core.m_fFreqMax = dialog.m_fFreqMax;
    // The value range stays until the next fit or data change.
    RecalcLayout();
    Refresh(true);
}

// The state is read back from the tool after the toggle instead of being flipped by itself, so the
// two cannot drift apart. Choosing the command again while the slope tool is active turns it off.
void CReadingView::OnDefineSlope() {
    if (!m_core.m_bSpectrum) return;
    ToggleSlopeTool();
    m_nSlopeState = GetTool() == ViewTool::Slope ? 1 : 0;
}

// Turns two clicks into a slope line, asks for its type and puts it into the document's spectral
// model. Past the first check each way out repaints the window, including a line not found and
// Cancel.
void CReadingView::DefineSlope(const wxPoint& first, const wxPoint& second) {
    CTarvex96Doc* doc = GetDocument();
    if (!doc || !m_core.m_bSpectrum) return;
    const wxPoint scroll = GetScrollPosition();
    // The clicks are logical points; the inverse rule takes client points and the scroll.
    const PlotLayout& L = m_core.m_layout;
    // For example, a logical x of 250 with the window scrolled by 200 goes in as client point 50
    // together with the scroll of 200.
    const int i1 = L.MirroredIndexAt(first.x - scroll.x, scroll.x);
    const int v1 = L.WorldValueAt(first.y - scroll.y, scroll.y);
    const int i2 = L.MirroredIndexAt(second.x - scroll.x, scroll.x);
    const int v2 = L.WorldValueAt(second.y - scroll.y, scroll.y);
    const SlopeLine line =
        SlopeFromClicks(i1, v1, i2, v2, m_core.m_nDft, m_core.m_fFreqMin, m_core.m_fFreqMax);
    if (!line.found) {
        ShowMessage(kSlopeNotFound, MsgIcon::Information);
        Refresh(true);
        return;
    }
    CSlopeType dialog(GetCanvas());
    if (RunPlotDialog(dialog) != wxID_OK) {
        Refresh(true);
        return;
    }
    // The document's model has to change before ComputeSpectrumModel below derives the curve from
    // it. The slopes are switched on as well, so that the new one shows even if they were hidden.
    ApplySlope(doc->m_SpectralModel, dialog.m_nSlopeType, line);
    m_core.m_bShowSlopes = 1;
    m_core.ComputeSpectrumModel(*doc);
    Refresh(true);
}

}  // namespace tarvex
