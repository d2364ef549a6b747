// What the reading filters' commands and dialogs need of a survey document. The document
// offers it, implemented with its own members, so the filters never need the document's
// class; tests implement it over bare arrays.
#pragma once

#include <string>

namespace tarvex {

class TPositionArray;
class TReadingArray;

// The document's filter-applied flags. The first four travel with the readings' undo copy.
enum class FilterFlag {
    Despiked,                // m_bDespiked
    DropOutsRemoved,         // m_bDropOutsRemoved
    DropOutsInterpolated,    // m_bDropOutsInterpolated
    DuplicateTimesSmoothed,  // m_bDuplicateTimesSmoothed
    SplineSmoothed,          // the last undo copy was taken by a view's spline smoothing
                             // (m_bSplineSmoothed): the Despike Setup must not undo it
};

// What an undo copy holds. A command takes the copy of everything it changes: an undo
// that leaves part of the command's work in place (times of the positions smoothed with the
// readings') reports success over a document that is neither before nor after.
enum UndoCopy : int {
    kUndoReadings = 0,             // the readings and their channels, with the filter flags
    kUndoGeometry = 1,             // positions, lines, grid and field notes
    kUndoReadingsAndGeometry = 2,  // both, for a command that changes readings and positions
};

// What a new document starts with, and what Despike Setup leaves for the next one.
struct DespikeSettings {
    int maxSpikeReadings = 1;
    double peakThreshold = 5000000.0;  // stored units (5000 displayed)
};
DespikeSettings& LastUsedDespikeSettings();

class IFilterDocument {
public:
    virtual ~IFilterDocument() = default;

    virtual TReadingArray* ReadingArray() = 0;    // null when the document has none
    virtual TPositionArray* PositionArray() = 0;  // null when the document has none
    virtual int ChannelCount() const = 0;
    // A gradiometer database: its readings hold missing-value marks that edits leave alone.
    virtual bool HoldsMissingValueMarks() const { return false; }

    virtual int& Flag(FilterFlag flag) = 0;
    virtual int& UndoAvailable() = 0;     // m_bUndoAvailable
    virtual int& MaxSpikeReadings() = 0;  // m_nMaxSpikeReadings
    virtual double& PeakThreshold() = 0;  // m_dPeakThreshold, stored units

    // One-level undo copy of what a command is about to change (an `UndoCopy`); 1 when saved.
    virtual int SaveUndo(const std::string& name, int kind) = 0;
    virtual void UndoAndRefresh() = 0;
    virtual void RefreshAllViews() = 0;
    virtual void SetModifiedFlag() = 0;
};

}  // namespace tarvex
