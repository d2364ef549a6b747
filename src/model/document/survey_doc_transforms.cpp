// Grid orientation set-up and the transforms that rewrite a document's readings.
#include <cmath>
#include <new>
#include <vector>

#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/grid/grid_orientation.h"
#include "model/grid/line_array.h"
#include "model/numeric/statistics.h"
#include "platform/message_box.h"
#include "settings/model_settings.h"

namespace tarvex {

// Lays a survey out on its grid and replaces its readings, either for good or for a while. The
// layout starts from the application's grid settings, passes them through the dialog hook, stores
// the accepted values and moves the positions, then places the field notes again. The median
// transform overwrites both channels line by line and takes no undo snapshot itself, so a caller
// that wants one must call SaveUndo first. The last method swaps the reading array for a filtered
// copy and must be called in pairs, on and then off.
int SurveyDoc::ApplyGridSetting(int ask) {
    ModelSettings& settings = AppModelSettings();
    TGridSettingValues values;
    values.dLineSpacing = settings.g_dGridLineSpacing;
    values.dMarkSpacing = settings.g_dGridMarkSpacing;
    values.dXOrigin = settings.g_dGridXOrigin;
    values.dYOrigin = settings.g_dGridYOrigin;
    values.nOrientation = settings.g_iGridOrientation;
    // The hook is called even when ask is 0, and a refusal from it ends the method with nothing
    // changed.
    if (!Ui().GridOrientationDialog(values, ask != 0)) return 0;
    if (ask) {
        const char* question =
            GetDocKind() == kDocMappedSurvey
                ? "This function is intended for T-430 simple survey or T-410 only.\n It will "
                  "convert MARK and LINE to X and Y Coordinates.\nChanging the grid setting will "
                  "also discard any previous editing.\n Are you sure you want to continue ?"
                : "Changing the grid setting will discard any previous editing.\n Are you sure "
                  "you want to continue ?";
        if (ShowMessage(question, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) !=
            MsgAnswer::Yes)
            return 0;
    }
    // Stored only after both the dialog and the question are accepted, so backing out leaves the
    // shared settings untouched.
    settings.g_dGridLineSpacing = values.dLineSpacing;
    settings.g_dGridMarkSpacing = values.dMarkSpacing;
    settings.g_dGridXOrigin = values.dXOrigin;
    settings.g_dGridYOrigin = values.dYOrigin;
    settings.g_iGridOrientation = values.nOrientation;
    // The snapshot must precede the layout below, which overwrites the positions it has to
    // preserve.
    if (ask) SaveUndo("Grid Orientation", kUndoGeometry);

    if (m_pGrid) {
        const TGridLayout layout =
            GridLayoutFromSettings(values.nOrientation, values.dLineSpacing, values.dMarkSpacing,
                                   values.dXOrigin, values.dYOrigin);
        if (GetDocKind() == kDocStationSurvey)
            m_pGrid->LayOutStations(layout.nX0, layout.nY0, layout.nMarkStep, layout.nLineStep,
                                    layout.bAlongY, layout.bBidirectional);
        else
            m_pGrid->LayOutPositions(layout.nX0, layout.nY0, layout.nMarkStep, layout.nLineStep,
                                     layout.bAlongY, layout.bBidirectional, 0, 0);
    }
    // Field notes are interpolated between neighbouring positions, so their old coordinates are
    // stale once the positions have moved.
    UpdateFieldNotes();
    return 1;
}

// Each reading becomes the sum of its two channels' distances from their medians on that line, and
// channel 1 is zeroed. With channel 0 at 10, 12, 17 and channel 1 at 1, 1, 4, the medians are 12
// and 1, and channel 0 ends as 2, 0, 8.
void SurveyDoc::TransformToMedianDeviation() {
    if (!m_pLineArray || !m_pReadingArray) return;
    TLineArray& lines = *m_pLineArray;
    const int lastLine = lines.TArray<TLine>::GetLastIndex();
    for (int line = 0; line <= lastLine; ++line) {
        if (lines.IsDeleted(line)) continue;
        int r0 = lines.GetFirstPosition(line).GetReadingIndex();
        if (r0 < 0) r0 = 0;
        // The end is exclusive: indices 100 and 140 cover readings 100 to 139, or 100 to 140 on
        // the last line.
        int r1 = lines.GetLastPosition(line).GetReadingIndex();
        if (line == lastLine) r1 += 1;  // the last reading belongs to the last line
        if (r1 <= r0) continue;         // a line without readings has no median
        std::vector<double> c0, c1;
        try {
            c0.reserve(static_cast<std::size_t>(r1 - r0));
            c1.reserve(static_cast<std::size_t>(r1 - r0));
        } catch (const std::bad_alloc&) {
            ShowMessage("CANNOT TRANSFORM DATA: NO MEMORY");
            return;
        }
        for (int r = r0; r < r1; ++r) {
            c0.push_back(m_pReadingArray->GetValue(r, 0));
            c1.push_back(m_pReadingArray->GetValue(r, 1));
        }
        // Both medians are taken from copies before any reading is written, because the loop below
        // overwrites the values they come from.
        const double m0 = Median(c0.data(), static_cast<int>(c0.size()));
        const double m1 = Median(c1.data(), static_cast<int>(c1.size()));
        for (int r = r0; r < r1; ++r) {
            const double v0 = m_pReadingArray->GetValue(r, 0);
            const double v1 = m_pReadingArray->GetValue(r, 1);
            m_pReadingArray->SetValue(r, 0, std::fabs(v0 - m0) + std::fabs(v1 - m1));
            m_pReadingArray->SetValue(r, 1, 0.0);
        }
    }
}

// Returns 1 only when the arrays were swapped. Switching on twice, or off without a matching on,
// returns 0 and changes nothing.
int SurveyDoc::UseUndeletedReadings(int on) {
    if (on) {
        if (m_pReadingAside || !m_pReadingArray) return 0;  // no nesting
        auto undeleted = std::make_unique<TReadingArray>();
        if (!undeleted->IsOk()) return 0;
        m_pReadingArray->CopyUndeletedTo(*undeleted);
        // The full array is set aside before the copy takes its place; assigning the copy first
        // would destroy the original.
        m_pReadingAside = std::move(m_pReadingArray);
        m_pReadingArray = std::move(undeleted);
        return 1;
    }
    if (!m_pReadingAside) return 0;
    // This destroys the filtered copy, so changes made to it are lost. It also empties
    // m_pReadingAside, which lets the next switch on succeed.
    m_pReadingArray = std::move(m_pReadingAside);
    return 1;
}

}  // namespace tarvex
