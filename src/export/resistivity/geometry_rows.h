// The rows of the resistivity line geometry list: one per line note and receiver, with the
// array lengths that receiver sees and those stored in the note. The list is edited here
// (add, edit, delete, mark) and written back as the document's line notes on OK.
#pragma once

#include <string>
#include <vector>

namespace tarvex {

class SurveyDoc;

struct TGeometryRow {
    int marked = 0;  // chosen for the caller ("*")
    int lineNumber = 0;
    int positionIndex = 0;
    int readingIndex = 0;
    int lineIndex = 0;                                                  // in the line array
    double shownF = 0, shownP = 0, shownS = 0, shownC = 0, shownN = 0;  // as the receiver sees them
    double F = 0, P = 0, S = 0, C = 0;                                  // as stored in the note
    double time = 0;
    int groupId = 0;  // one geometry entry: every receiver row of it shares the id
    int receiver = 0;
    int deleted = 0;  // the line is deleted: never marked, still written
};

// Sort keys of the "Sort by:" list: 0 time, 1 line number, 2-6 shown F, P, S, C, n factor
// (all ascending); 7 reading index, descending.
enum GeometrySortKey {
    kSortTime = 0,
    kSortLine,
    kSortF,
    kSortP,
    kSortS,
    kSortC,
    kSortN,
    kSortReading
};

// Negative when a comes first, 0 for equal keys, positive when b comes first. A value that
// is not a number sorts after every number, so sorting stays well defined.
int CompareGeometryRows(const TGeometryRow& a, const TGeometryRow& b, int key);

// The marked rows handed back on OK: the index of the line's note in the rebuilt note list
// and the receiver, per row.
struct GeometryChoice {
    std::vector<int> notes;
    std::vector<int> receivers;
    int count() const { return static_cast<int>(notes.size()); }
};

class GeometryRowModel {
public:
    explicit GeometryRowModel(SurveyDoc& doc);

    std::vector<TGeometryRow>& rows() { return m_rows; }
    const std::vector<TGeometryRow>& rows() const { return m_rows; }

    // Rows for every receiver and line note (notes from the last to the first); a row is
    // marked when a position of its line is selected on the map.
    void Build();
    // Takes rows kept from an earlier run of the list instead.
    void Adopt(std::vector<TGeometryRow>&& rows) { m_rows = std::move(rows); }

    // " Line#%d (multiple)", " Line#%d (%d)" or " Line#%d", with "(deleted)" added; also
    // sets each row's deleted flag from the line array. True when some line and receiver
    // has more than one row.
    bool Relabel();
    std::string Label(int row) const {
        return row >= 0 && static_cast<std::size_t>(row) < m_labels.size()
                   ? m_labels[static_cast<std::size_t>(row)]
                   : std::string();
    }

    void Sort(int key);

    // Marks (on = 1) or unmarks the rows; rows on deleted lines are always unmarked. With
    // selectPositions the positions of each row's line are selected or cleared too.
    void SetMarks(const std::vector<int>& rows, int on, bool selectPositions);
    // Inverts the mark of a row not on a deleted line. False for a deleted one.
    bool ToggleMark(int row, bool selectPositions);
    void ToggleAll(bool selectPositions);

    // A new geometry for the line with the given number, one row per receiver. False, with
    // the message "Line# %d does not exists in the data.\nGeometry discarded.", when no
    // position or line has that number.
    bool Add(double f, double p, double s, double c, int lineNumber);
    // New lengths for the rows (and, in multi-receiver modes, for every row of their
    // geometry entries).
    void Edit(const std::vector<int>& rows, double f, double p, double s, double c);
    // The confirmation question for deleting the rows' geometries ("" for none).
    std::string DeleteQuestion(const std::vector<int>& rows) const;
    // Removes every row of the rows' geometry entries.
    void Delete(const std::vector<int>& rows);

    // Replaces the document's line notes with one note per receiver-0 row (in reading
    // order) and gives back the marked rows. False, with the document unchanged, when
    // memory runs out.
    bool Commit(GeometryChoice& choice);

    // The title of the edit dialog for the rows: "Line(s) geometry: " and " %d" per row.
    std::string EditTitle(const std::vector<int>& rows) const;

private:
    void SelectLinePositions(const TGeometryRow& row, int on);
    void Recompute(TGeometryRow& row, double f, double p, double s, double c);

    SurveyDoc& m_doc;
    std::vector<TGeometryRow> m_rows;
    std::vector<std::string> m_labels;
};

// The receiver mode of a resistivity survey (0 single, 1 two receivers, ≥ 2 multi-receiver
// QL-X data); the number of receivers is SurveyDoc::ReceiverCount().
int ResvReceiverMode(const SurveyDoc& doc);

}  // namespace tarvex
