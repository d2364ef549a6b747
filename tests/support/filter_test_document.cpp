/*
 * Backs the filter interface with public members a test can read and set, and keeps a single
 * snapshot that SaveUndo overwrites and UndoAndRefresh restores once.
 */
#include "support/filter_test_document.h"

namespace tarvex::test {

// The positions are made from the survey's times, so survey must stay declared before positions.
FilterTestDocument::FilterTestDocument(Storage storage,
                                       const std::vector<std::vector<double>>& channels,
                                       std::vector<double> times)
    : survey(storage, channels, times), positions(MakePositions(storage, survey.Times())) {}

int FilterTestDocument::SaveUndo(const std::string& name, int kind) {
    undoNames.push_back(name);
    // Other kinds have their name recorded but copy nothing, so an earlier snapshot stays in
    // place.
    if (kind != kUndoReadings && kind != kUndoReadingsAndGeometry) return 0;
    m_readingUndo = std::make_unique<TReadingArray>();
    m_poolUndo = std::make_unique<TSensorArray>();
    survey.readings->CopyTo(*m_readingUndo);
    survey.pool->CopyTo(*m_poolUndo);
    // Drops the positions of an earlier snapshot, which would otherwise be restored beside newer
    // readings.
    m_positionUndo.reset();
    if (kind == kUndoReadingsAndGeometry && positions) {
        m_positionUndo = std::make_unique<TPositionArray>();
        positions->CopyTo(*m_positionUndo);
    }
    for (int i = 0; i < 4; ++i) m_flagsUndo[i] = flags[i];
    undoAvailable = 1;
    return 1;
}

void FilterTestDocument::UndoAndRefresh() {
    if (undoAvailable && m_readingUndo) {
        m_readingUndo->CopyTo(*survey.readings);
        m_poolUndo->CopyTo(*survey.pool);
        if (m_positionUndo) m_positionUndo->CopyTo(*positions);
        for (int i = 0; i < 4; ++i) flags[i] = m_flagsUndo[i];
        undoAvailable = 0;
    }
    RefreshAllViews();
}

}  // namespace tarvex::test
