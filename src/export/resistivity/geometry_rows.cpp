/*
 * Keeps an editable table of the line notes' geometry, one row per note and receiver, and turns it
 * back into a note array. Build fills the rows, Relabel renews labels and deleted flags, and
 * Commit replaces the document's notes; until then edits stay in the rows, apart from position
 * selection, which marking can change at once. Rows sharing a groupId stand for one note: F, P, S
 * and C are its base geometry, the shown fields what one receiver has. Row numbers passed in are
 * unchecked indices into the current order, so those taken before a Sort or Delete no longer fit.
 */
#include "export/resistivity/geometry_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <unordered_map>

#include "model/containers/field_note_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/line_array.h"
#include "platform/message_box.h"

namespace tarvex {
namespace {

// NaN ranks after each number and equal to another NaN. Plain < would make NaN tie with
// everything, which breaks the strict weak ordering that stable_sort requires.
int CompareValues(double a, double b) {
    const bool aNan = std::isnan(a), bNan = std::isnan(b);
    if (aNan || bNan) return aNan == bNan ? 0 : (aNan ? 1 : -1);
    return a < b ? -1 : (a > b ? 1 : 0);
}

// A zero divisor yields an infinity or NaN instead of stopping, and CompareValues can order both.
double Ratio(double s, double c) { return s / c; }

}  // namespace

int ResvReceiverMode(const SurveyDoc& doc) { return doc.m_nQlxChannels; }

int CompareGeometryRows(const TGeometryRow& a, const TGeometryRow& b, int key) {
    switch (key) {
        case kSortTime:
            return CompareValues(a.time, b.time);
        case kSortLine:
            return a.lineNumber < b.lineNumber ? -1 : (a.lineNumber > b.lineNumber ? 1 : 0);
        case kSortF:
            return CompareValues(a.shownF, b.shownF);
        case kSortP:
            return CompareValues(a.shownP, b.shownP);
        case kSortS:
            return CompareValues(a.shownS, b.shownS);
        case kSortC:
            return CompareValues(a.shownC, b.shownC);
        case kSortN:
            return CompareValues(a.shownN, b.shownN);
        // Runs opposite to the other keys, highest reading index first; Commit depends on this
        // when it walks the rows backwards.
        case kSortReading:
            return a.readingIndex > b.readingIndex ? -1 : (a.readingIndex < b.readingIndex ? 1 : 0);
        default:
            return 0;
    }
}

GeometryRowModel::GeometryRowModel(SurveyDoc& doc) : m_doc(doc) {}

void GeometryRowModel::Build() {
    // The labels are not rebuilt here, so Relabel has to run before they match the new rows.
    m_rows.clear();
    const TFieldNoteArray* notes = m_doc.m_pLineNoteArray.get();
    if (!notes) return;
    const int mode = ResvReceiverMode(m_doc);
    const int receivers = m_doc.ReceiverCount();
    TLineArray* lines = m_doc.m_pLineArray.get();
    // The base-class call gives the index of the last line, while GetLastIndex(line) gives the
    // last position within one line.
    const int lineCount = lines ? lines->TArray<TLine>::GetLastIndex() + 1 : 0;
    // Rows come out in one block per receiver, notes from last to first: 2 receivers and 3 notes
    // give groupIds 2, 1, 0, 2, 1, 0.
    for (int r = 0; r < receivers; ++r) {
        for (int k = notes->GetLastIndex(); k >= 0; --k) {
            const TFieldNote note = notes->GetAt(k);
            TGeometryRow row;
            note.ComputeElectrodePositions(&row.shownF, &row.shownP, &row.shownS, &row.shownC, mode,
                                           r, nullptr);
            // Asked for with mode 0 and receiver 0, so all rows of a note carry the same base
            // values; these are what Commit stores.
            note.ComputeElectrodePositions(&row.F, &row.P, &row.S, &row.C, 0, 0, nullptr);
            row.shownN = Ratio(row.shownS, row.shownC);
            row.lineNumber = note.GetLine();
            row.time = note.GetTime();
            row.positionIndex = note.GetPositionIndex();
            row.readingIndex = note.GetReadingIndex();
            row.lineIndex = note.GetLineIndex();
            row.groupId = k;
            row.receiver = r;
            const int line = row.lineIndex;
            if (line < 0 || line >= lineCount || lines->IsDeleted(line)) {
                row.deleted = 1;
            } else {
                const int last =
                    std::min(lines->GetLastIndex(line), m_doc.m_pPositionArray->GetLastIndex());
                // One selected position is enough to mark the row. The range is clamped to the
                // position array, so a line range reaching beyond it is not read.
                for (int p = std::max(0, lines->GetFirstIndex(line)); p <= last && !row.marked; ++p)
                    if (m_doc.m_pPositionArray->IsSelected(p)) row.marked = 1;
            }
            m_rows.push_back(row);
        }
    }
}

// Returns true when two rows share both line index and receiver, meaning a line has more than one
// geometry; rows that differ only in receiver do not count. Each row is compared with the others,
// so the cost grows with the square of the row count.
bool GeometryRowModel::Relabel() {
    TLineArray* lines = m_doc.m_pLineArray.get();
    const int lineCount = lines ? lines->TArray<TLine>::GetLastIndex() + 1 : 0;
    bool duplicates = false;
    m_labels.assign(m_rows.size(), std::string());
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        TGeometryRow& row = m_rows[i];
        bool multiple = false;
        for (std::size_t j = 0; j < m_rows.size() && !multiple; ++j)
            multiple = j != i && m_rows[j].lineIndex == row.lineIndex &&
                       m_rows[j].receiver == row.receiver;
        char text[64];
        if (multiple)
            std::snprintf(text, sizeof text, " Line#%d (multiple)", row.lineNumber);
        else if (m_doc.m_bMultiSensor)
            std::snprintf(text, sizeof text, " Line#%d (%d)", row.lineNumber, row.receiver + 1);
        else
            std::snprintf(text, sizeof text, " Line#%d", row.lineNumber);
        duplicates = duplicates || multiple;
        m_labels[i] = text;
        const int line = row.lineIndex;
        // Tested again because lines may have been deleted since Build. A deleted row also loses
        // its mark, which keeps it out of the choice made by Commit.
        if (line < 0 || line >= lineCount || lines->IsDeleted(line)) {
            m_labels[i] += "(deleted)";
            row.deleted = 1;
            row.marked = 0;
        }
    }
    return duplicates;
}

// Sorts a list of indices first so that rows and labels move by the same permutation. Equal keys
// keep their former order, so an earlier sort by another key survives as the tie-break.
void GeometryRowModel::Sort(int key) {
    std::vector<std::size_t> order(m_rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return CompareGeometryRows(m_rows[a], m_rows[b], key) < 0;
    });
    std::vector<TGeometryRow> rows;
    std::vector<std::string> labels;
    rows.reserve(order.size());
    for (std::size_t i : order) {
        rows.push_back(m_rows[i]);
        if (i < m_labels.size()) labels.push_back(m_labels[i]);
    }
    m_rows = std::move(rows);
    if (labels.size() == m_rows.size()) m_labels = std::move(labels);
}

// Deleted positions keep their state. The document's flag is raised but not lowered here, as
// clearing one line says nothing about selections on others.
void GeometryRowModel::SelectLinePositions(const TGeometryRow& row, int on) {
    TLineArray* lines = m_doc.m_pLineArray.get();
    TPositionArray* positions = m_doc.m_pPositionArray.get();
    if (!lines || !positions || row.lineIndex < 0 ||
        row.lineIndex > lines->TArray<TLine>::GetLastIndex())
        return;
    const int last = std::min(lines->GetLastIndex(row.lineIndex), positions->GetLastIndex());
    for (int p = std::max(0, lines->GetFirstIndex(row.lineIndex)); p <= last; ++p)
        if (!positions->IsDeleted(p)) positions->SetSelected(p, on);
    if (on) m_doc.m_bPositionsSelected = 1;
}

void GeometryRowModel::SetMarks(const std::vector<int>& rows, int on, bool selectPositions) {
    for (int i : rows) {
        TGeometryRow& row = m_rows[static_cast<std::size_t>(i)];
        if (row.deleted) {
            row.marked = 0;
            continue;
        }
        row.marked = on;
        if (selectPositions) SelectLinePositions(row, on);
    }
}

bool GeometryRowModel::ToggleMark(int i, bool selectPositions) {
    TGeometryRow& row = m_rows[static_cast<std::size_t>(i)];
    if (row.deleted) return false;
    row.marked = row.marked ? 0 : 1;
    if (selectPositions) SelectLinePositions(row, row.marked);
    return true;
}

void GeometryRowModel::ToggleAll(bool selectPositions) {
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        ToggleMark(static_cast<int>(i), selectPositions);
}

// row.receiver must be set before the call, since with a nonzero mode the shown values depend on
// it; with mode 0 they equal the base values.
void GeometryRowModel::Recompute(TGeometryRow& row, double f, double p, double s, double c) {
    const int mode = ResvReceiverMode(m_doc);
    row.F = f;
    row.P = p;
    row.S = s;
    row.C = c;
    if (mode != 0) {
        ElectrodePositionsFromGeometry(&row.shownF, &row.shownP, &row.shownS, &row.shownC, f, p, s,
                                       c, mode, row.receiver);
    } else {
        row.shownF = f;
        row.shownP = p;
        row.shownS = s;
        row.shownC = c;
    }
    row.shownN = Ratio(row.shownS, row.shownC);
}

// Finds the first position carrying the number, then the line whose index range holds that
// position. A line found this way also proves that both arrays exist, so the code after the check
// uses them without testing.
bool GeometryRowModel::Add(double f, double p, double s, double c, int lineNumber) {
    TPositionArray* positions = m_doc.m_pPositionArray.get();
    TLineArray* lines = m_doc.m_pLineArray.get();
    int position = -1;
    if (positions)
        for (int i = 0; i <= positions->GetLastIndex() && position < 0; ++i)
            if (positions->GetLine(i) == lineNumber) position = i;
    int line = -1;
    if (position >= 0 && lines)
        for (int l = 0; l <= lines->TArray<TLine>::GetLastIndex() && line < 0; ++l)
            if (lines->GetFirstIndex(l) <= position && position <= lines->GetLastIndex(l)) line = l;
    if (line < 0) {
        char text[128];
        std::snprintf(text, sizeof text,
                      "Line# %d does not exists in the data.\nGeometry discarded.", lineNumber);
        ShowMessage(text);
        return false;
    }
    // The new id must clash neither with the rows nor with note indices, which Build uses as ids.
    // With notes 0 to 4 it is 5, even if the rows of note 4 were already removed from the table.
    int group = 0;
    for (const TGeometryRow& row : m_rows) group = std::max(group, row.groupId + 1);
    group =
        std::max(group, m_doc.m_pLineNoteArray ? m_doc.m_pLineNoteArray->GetLastIndex() + 1 : 0);
    const int lastPosition = lines->GetLastIndex(line);
    const int reading = positions->GetReadingIndex(lastPosition);
    for (int r = 0; r < m_doc.ReceiverCount(); ++r) {
        TGeometryRow row;
        row.lineNumber = lineNumber;
        row.receiver = r;
        Recompute(row, f, p, s, c);
        row.readingIndex = reading;
        row.time = m_doc.m_pReadingArray ? m_doc.m_pReadingArray->GetTime(reading) : 0.0;
        row.lineIndex = line;
        row.positionIndex = 0;
        row.groupId = group;
        m_rows.push_back(row);
        // An empty label keeps the two vectors in step until Relabel fills it.
        m_labels.emplace_back();
    }
    return true;
}

void GeometryRowModel::Edit(const std::vector<int>& rows, double f, double p, double s, double c) {
    const bool perReceiver = ResvReceiverMode(m_doc) != 0;
    for (int i : rows) {
        TGeometryRow& row = m_rows[static_cast<std::size_t>(i)];
        row.F = row.shownF = f;
        row.P = row.shownP = p;
        row.S = row.shownS = s;
        row.C = row.shownC = c;
        row.shownN = Ratio(s, c);
        if (!row.deleted) row.marked = 0;
        if (perReceiver) {
            const int group = row.groupId;
            // A group shares one geometry, so rows of the other receivers are recomputed too,
            // listed or not. This also replaces the base values just written to the shown fields
            // of the edited row.
            for (TGeometryRow& other : m_rows)
                if (other.groupId == group) Recompute(other, f, p, s, c);
        }
    }
}

// Line numbers 3 and 5 end the text with " 3,5"; an empty list gives an empty string.
std::string GeometryRowModel::DeleteQuestion(const std::vector<int>& rows) const {
    if (rows.empty()) return {};
    std::string text = "Are you sure delete geometry for lines: ";
    char number[32];
    for (std::size_t k = 0; k < rows.size(); ++k) {
        std::snprintf(number, sizeof number, k == 0 ? " %d" : ",%d",
                      m_rows[static_cast<std::size_t>(rows[k])].lineNumber);
        text += number;
    }
    return text;
}

// One listed row removes its whole group, that is, the rows of all receivers. The ids are
// collected before erasing because each erase shifts row numbers, and going backwards keeps the
// indices still to be visited valid.
void GeometryRowModel::Delete(const std::vector<int>& rows) {
    std::set<int> groups;
    for (int i : rows) groups.insert(m_rows[static_cast<std::size_t>(i)].groupId);
    for (int i = static_cast<int>(m_rows.size()) - 1; i >= 0; --i) {
        if (!groups.count(m_rows[static_cast<std::size_t>(i)].groupId)) continue;
        m_rows.erase(m_rows.begin() + i);
        if (static_cast<std::size_t>(i) < m_labels.size()) m_labels.erase(m_labels.begin() + i);
    }
}

std::string GeometryRowModel::EditTitle(const std::vector<int>& rows) const {
    std::string title = "Line(s) geometry: ";
    char number[32];
    for (int i : rows) {
        std::snprintf(number, sizeof number, " %d", m_rows[static_cast<std::size_t>(i)].lineNumber);
        title += number;
    }
    return title;
}

// Sorting and then walking backwards adds the notes by rising reading index, with ties in reverse
// row order. The rows stay in the sorted order afterwards, even when the commit fails.
bool GeometryRowModel::Commit(GeometryChoice& choice) {
    Sort(kSortReading);
    auto notes = std::make_unique<TFieldNoteArray>();
    std::unordered_map<int, int> noteOfGroup;
    for (auto it = m_rows.rbegin(); it != m_rows.rend(); ++it) {
        // One note per group is wanted, and the base geometry is taken from the row of receiver 0.
        if (it->receiver != 0) continue;
        TFieldNote note(it->lineNumber, it->time, it->positionIndex, it->readingIndex,
                        TPause::kNoteTag);
        note.SetLineIndex(it->lineIndex);
        note.SetGeometry(it->F, it->P, it->S, it->C, 0, 0);
        // Failing here leaves the document's notes and `choice` unchanged, as both are assigned
        // only at the end.
        if (!notes->Add(note)) return false;
        // Maps the old group id to the note's index in the new array; this relies on Add placing
        // the note last.
        noteOfGroup.emplace(it->groupId, notes->GetLastIndex());
    }
    GeometryChoice marked;
    for (auto it = m_rows.rbegin(); it != m_rows.rend(); ++it) {
        if (!it->marked) continue;
        const auto note = noteOfGroup.find(it->groupId);
        if (note == noteOfGroup.end()) continue;
        marked.notes.push_back(note->second);
        marked.receivers.push_back(it->receiver);
    }
    // Only a real change of the notes asks for a save.
    const TFieldNoteArray* old = m_doc.m_pLineNoteArray.get();
    // A missing old array counts as a change. The notes are compared byte by byte, so their order
    // matters as well as their values.
    bool same = old && old->GetLastIndex() == notes->GetLastIndex();
    for (int i = 0; same && i <= notes->GetLastIndex(); ++i) {
        const TFieldNote a = old->GetAt(i), b = notes->GetAt(i);
        same = std::memcmp(&a, &b, sizeof a) == 0;
    }
    // Frees the former array, so `old` must not be used after this and the comparison has to come
    // before it.
    m_doc.m_pLineNoteArray = std::move(notes);
    if (!same) m_doc.SetModifiedFlag(true);
    choice = std::move(marked);
    return true;
}

}  // namespace tarvex
