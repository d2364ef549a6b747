// One-level undo: one snapshot per document, of the readings or of the geometry.
#include "model/containers/field_note_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"

namespace tarvex {
namespace {

bool HoldsReadings(int kind) { return kind == kUndoReadings || kind == kUndoReadingsAndGeometry; }
bool HoldsGeometry(int kind) { return kind == kUndoGeometry || kind == kUndoReadingsAndGeometry; }

}  // namespace

bool SurveyDoc::CopyReadingsForUndo() {
    if (!m_pReadingArray || !m_pReadingUndo || !m_pSensorArray || !m_pSensorUndo) return false;
    if (!m_pReadingArray->CopyTo(*m_pReadingUndo)) return false;
    if (!m_pSensorArray->CopyTo(*m_pSensorUndo)) return false;
    m_bDespikedUndo = m_bDespiked;
    m_bDropOutsRemovedUndo = m_bDropOutsRemoved;
    m_bDropOutsInterpolatedUndo = m_bDropOutsInterpolated;
    m_bDuplicateTimesSmoothedUndo = m_bDuplicateTimesSmoothed;
    return true;
}

bool SurveyDoc::CopyGeometryForUndo() {
    if (!m_pPositionArray || !m_pPositionUndo || !m_pLineArray || !m_pLineUndo || !m_pGrid ||
        !m_pGridUndo || !m_pFieldNoteArray || !m_pFieldNoteUndo)
        return false;
    if (!m_pPositionArray->CopyTo(*m_pPositionUndo)) return false;
    if (!m_pLineArray->CopyTo(*m_pLineUndo)) return false;
    if (!m_pGrid->CopyTo(*m_pGridUndo)) return false;
    if (!m_pFieldNoteArray->CopyTo(*m_pFieldNoteUndo)) return false;
    m_dCoordScaleUndo = m_dCoordScale;
    m_bPositionsSelectedUndo = m_bPositionsSelected;
    m_bGeographicUndo = m_bGeographic;
    m_dMeanLongitudeUndo = m_dMeanLongitude;
    m_dMeanLatitudeUndo = m_dMeanLatitude;
    m_bProjectedUndo = m_bProjected;
    return true;
}

bool SurveyDoc::RestoreReadingsFromUndo() {
    if (!m_pReadingUndo->CopyTo(*m_pReadingArray)) return false;
    if (!m_pSensorUndo->CopyTo(*m_pSensorArray)) return false;
    m_bDespiked = m_bDespikedUndo;
    m_bDropOutsRemoved = m_bDropOutsRemovedUndo;
    m_bDropOutsInterpolated = m_bDropOutsInterpolatedUndo;
    m_bDuplicateTimesSmoothed = m_bDuplicateTimesSmoothedUndo;
    // The snapshot may predate flags set since; put every flag back on its reading.
    const int last = m_pReadingArray->GetLastIndex();
    for (std::size_t i = 0; i < m_aFlagReadings.size(); ++i) {
        int reading = m_aFlagReadings[i];
        if (reading >= 0 && reading <= last)
            m_pReadingArray->SetUserFlag(reading, static_cast<int>(i));
    }
    return true;
}

bool SurveyDoc::RestoreGeometryFromUndo() {
    if (!m_pPositionUndo->CopyTo(*m_pPositionArray)) return false;
    if (!m_pLineUndo->CopyTo(*m_pLineArray)) return false;
    if (!m_pGridUndo->CopyTo(*m_pGrid)) return false;
    if (!m_pFieldNoteUndo->CopyTo(*m_pFieldNoteArray)) return false;
    m_dCoordScale = m_dCoordScaleUndo;
    m_bPositionsSelected = m_bPositionsSelectedUndo;
    m_bGeographic = m_bGeographicUndo;
    m_dMeanLongitude = m_dMeanLongitudeUndo;
    m_dMeanLatitude = m_dMeanLatitudeUndo;
    m_bProjected = m_bProjectedUndo;
    return true;
}

int SurveyDoc::SaveUndo(const std::string& name, int kind) {
    m_bUndoAvailable = 0;
    if (HoldsReadings(kind) && !CopyReadingsForUndo()) return 0;
    if (HoldsGeometry(kind) && !CopyGeometryForUndo()) return 0;
    m_nUndoKind = kind;
    m_strUndoText = "&Undo " + name;
    m_bUndoAvailable = 1;
    return 1;
}

int SurveyDoc::Undo() {
    m_strUndoText = "&Undo ";
    if (!m_bUndoAvailable) return 0;
    m_bUndoAvailable = 0;
    const bool restored = (!HoldsReadings(m_nUndoKind) || RestoreReadingsFromUndo()) &&
                          (!HoldsGeometry(m_nUndoKind) || RestoreGeometryFromUndo());
    // The undone state differs from what was last saved (an undo after Save most of all), so
    // the window shows the change and closing asks, as after any edit. A restore that stopped
    // part way has changed the document too.
    SetModifiedFlag();
    return restored ? 1 : 0;
}

void SurveyDoc::UndoAndRefresh() {
    WaitCursor wait(Ui());
    Undo();
    RefreshAllViews();
}

}  // namespace tarvex
