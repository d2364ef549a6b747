// One-level undo: one snapshot per document, of the readings or of the geometry.
#include <memory>
#include <type_traits>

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

// Copies one part of the document into its undo copy (toUndo) or back from it.
struct Transfer {
    bool toUndo;
    template <class Records>
    bool operator()(std::unique_ptr<Records>& live, std::unique_ptr<Records>& undo) const {
        if (!live || !undo) return false;
        return (toUndo ? live->CopyTo(*undo) : undo->CopyTo(*live)) != 0;
    }
    template <class Value>
    requires std::is_arithmetic_v<Value>
    bool operator()(Value& live, Value& undo) const {
        if (toUndo)
            undo = live;
        else
            live = undo;
        return true;
    }
};

// The parts of each snapshot, as (the document's, its undo copy): the one list that both the
// copy and the restore go through, so that neither can leave out a part the other takes.
bool EachReadingPart(SurveyDoc& doc, const Transfer& transfer) {
    return transfer(doc.m_pReadingArray, doc.m_pReadingUndo) &&
           transfer(doc.m_pSensorArray, doc.m_pSensorUndo) &&
           transfer(doc.m_bDespiked, doc.m_bDespikedUndo) &&
           transfer(doc.m_bDropOutsRemoved, doc.m_bDropOutsRemovedUndo) &&
           transfer(doc.m_bDropOutsInterpolated, doc.m_bDropOutsInterpolatedUndo) &&
           transfer(doc.m_bDuplicateTimesSmoothed, doc.m_bDuplicateTimesSmoothedUndo);
}

bool EachGeometryPart(SurveyDoc& doc, const Transfer& transfer) {
    return transfer(doc.m_pPositionArray, doc.m_pPositionUndo) &&
           transfer(doc.m_pLineArray, doc.m_pLineUndo) && transfer(doc.m_pGrid, doc.m_pGridUndo) &&
           transfer(doc.m_pFieldNoteArray, doc.m_pFieldNoteUndo) &&
           transfer(doc.m_dCoordScale, doc.m_dCoordScaleUndo) &&
           transfer(doc.m_bPositionsSelected, doc.m_bPositionsSelectedUndo) &&
           transfer(doc.m_bGeographic, doc.m_bGeographicUndo) &&
           transfer(doc.m_dMeanLongitude, doc.m_dMeanLongitudeUndo) &&
           transfer(doc.m_dMeanLatitude, doc.m_dMeanLatitudeUndo) &&
           transfer(doc.m_bProjected, doc.m_bProjectedUndo);
}

}  // namespace

bool SurveyDoc::CopyReadingsForUndo() { return EachReadingPart(*this, Transfer{true}); }

bool SurveyDoc::CopyGeometryForUndo() { return EachGeometryPart(*this, Transfer{true}); }

bool SurveyDoc::RestoreReadingsFromUndo() {
    if (!EachReadingPart(*this, Transfer{false})) return false;
    // The snapshot may predate flags set since; put every flag back on its reading.
    const int last = m_pReadingArray->GetLastIndex();
    for (std::size_t i = 0; i < m_aFlagReadings.size(); ++i) {
        int reading = m_aFlagReadings[i];
        if (reading >= 0 && reading <= last)
            m_pReadingArray->SetUserFlag(reading, static_cast<int>(i));
    }
    return true;
}

bool SurveyDoc::RestoreGeometryFromUndo() { return EachGeometryPart(*this, Transfer{false}); }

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
