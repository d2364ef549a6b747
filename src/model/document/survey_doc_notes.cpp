// Tying pauses and notes to survey lines, and placing the field notes on the map.
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "model/containers/field_note_array.h"
#include "model/containers/pause_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/line_locator.h"
#include "model/document/pause_intervals.h"
#include "model/document/survey_doc.h"
#include "model/grid/line_array.h"

namespace tarvex {
namespace {

int LastReadingIndex(const SurveyDoc& doc) {
    return doc.m_pReadingArray ? doc.m_pReadingArray->GetLastIndex() : -1;
}

int LineCount(const SurveyDoc& doc) {
    return doc.m_pLineArray ? doc.m_pLineArray->TArray<TLine>::GetLastIndex() + 1 : 0;
}

// Pauses beyond the last reading come back to it, and every pause goes to the line whose
// position range holds its position (the last such line wins). A pause logged after the
// last reading stays there: the save writes each pause after its reading, so moving it back
// would put it before that reading, or drop it when the survey has one reading.
void AssignPauses(SurveyDoc& doc, const LineLocator& lines, int lastReading) {
    TPauseArray* pauses = doc.m_pPauseArray.get();
    if (!pauses || lines.LineCount() == 0) return;
    const int last = pauses->GetLastIndex();
    for (int j = 0; j <= last; ++j) {
        TPause pause = pauses->GetAt(j);
        bool changed = false;
        if (pause.GetReadingIndex() > lastReading) {
            pause.SetReadingIndex(lastReading);
            changed = true;
        }
        const int line = lines.LineOf(pause.GetPositionIndex());
        if (line >= 0) {
            pause.SetLineIndex(line);
            changed = true;
        }
        if (changed) pauses->SetAt(j, pause);
    }
}

// Keeps the first note found for each line, in line order, in a new line-note array.
// With reassign set, a note whose positions were deleted moves to its line's new end.
void AssignLineNotes(SurveyDoc& doc, const LineLocator& lines, int readingLimit, bool reassign) {
    TFieldNoteArray* notes = doc.m_pLineNoteArray.get();
    auto kept = std::make_unique<TFieldNoteArray>();
    const int last = notes->GetLastIndex();
    for (int j = 0; j <= last; ++j) {
        TFieldNote note = notes->GetAt(j);
        if (note.GetReadingIndex() >= readingLimit) note.SetReadingIndex(readingLimit - 1);
        if (note.GetReadingIndex() <= 0) note.SetReadingIndex(0);
        notes->SetAt(j, note);
    }
    if (!reassign && lines.Ordered()) {
        // Each note lies on at most one line here: find it, then keep lines in order.
        std::vector<int> firstNote(static_cast<std::size_t>(lines.LineCount()), -1);
        for (int j = 0; j <= last; ++j) {
            TFieldNote note = notes->GetAt(j);
            const int line = lines.LineOf(note.GetPositionIndex());
            if (line < 0) continue;
            note.SetLineIndex(line);
            notes->SetAt(j, note);
            if (firstNote[static_cast<std::size_t>(line)] < 0)
                firstNote[static_cast<std::size_t>(line)] = j;
        }
        for (int j : firstNote)
            if (j >= 0) kept->Add(notes->GetAt(j));
        doc.m_pLineNoteArray = std::move(kept);
        return;
    }
    for (int i = 0; i < lines.LineCount(); ++i) {
        const int first = lines.FirstOf(i);
        const int end = lines.LastOf(i);
        bool found = false;
        for (int j = 0; j <= last; ++j) {
            TFieldNote note = notes->GetAt(j);
            const int p = note.GetPositionIndex();
            if (first <= p && p <= end) {
                note.SetLineIndex(i);
            } else if (reassign && note.GetLineIndex() == i && end >= 0) {
                note.SetPositionIndex(end);
                note.SetReadingIndex(doc.m_pPositionArray->GetReadingIndex(end));
                note.SetLineIndex(i);
            } else {
                continue;
            }
            notes->SetAt(j, note);
            if (!found) kept->Add(note);
            found = true;
        }
    }
    doc.m_pLineNoteArray = std::move(kept);
}

}  // namespace

int SurveyDoc::AssignToLinesAfterLoad() {
    const int lastReading = LastReadingIndex(*this);
    std::unique_ptr<LineLocator> lines;
    if (m_pLineArray) lines = std::make_unique<LineLocator>(*m_pLineArray);
    if (lines) AssignPauses(*this, *lines, lastReading);

    int limit = lastReading;
    const int lineCount = LineCount(*this);
    if (lineCount > 0) {
        const int end = m_pLineArray->GetLastIndex(lineCount - 1);
        if (end >= 0) {
            const int r = m_pPositionArray->GetReadingIndex(end);
            if (r < limit) limit = r;
        }
    }
    if (limit < 0) limit = 0;

    m_bMultiSensor = 0;
    if (m_nQlxChannels >= 2) {
        m_bMultiSensor = 1;
        for (int i = 0; i < m_nQlxValues && i < kMaxChannels; ++i)
            SetChannelName(i, "Sensor " + std::to_string(i + 1));
        m_nChannelCount = m_nQlxValues;
    } else if (m_pReadingArray) {
        for (int r = 0; r < limit; ++r) {
            if (m_pReadingArray->GetValue(r, 1) != 0.0) {
                m_bMultiSensor = 1;
                m_nQlxChannels = 1;
                m_nQlxValues = 2;
                break;
            }
        }
    }
    if (m_pLineNoteArray && m_pLineNoteArray->GetLastIndex() > 0) m_dPeakThreshold = 1000.0;
    if (m_pLineNoteArray && lineCount > 0) AssignLineNotes(*this, *lines, limit, false);
    return UpdateFieldNotes();
}

int SurveyDoc::ReassignToLines() {
    const int lastReading = LastReadingIndex(*this);
    if (m_pLineArray) {
        const LineLocator lines(*m_pLineArray);
        AssignPauses(*this, lines, lastReading);
        if (m_pLineNoteArray && lines.LineCount() > 0)
            AssignLineNotes(*this, lines, lastReading, true);
    }
    return UpdateFieldNotes();
}

int SurveyDoc::UpdateFieldNotes() {
    if (!m_pFieldNoteArray || !m_pPositionArray) return 0;
    const int noteCount = m_pFieldNoteArray->GetLastIndex() + 1;
    const int lastPosition = m_pPositionArray->GetLastIndex();
    if (noteCount <= 0 || lastPosition < 0) return 0;

    const std::vector<PauseInterval> intervals = PauseIntervals(m_pPauseArray.get());
    std::vector<std::pair<int, TFieldNote>> work;
    work.reserve(static_cast<std::size_t>(noteCount));
    for (int n = 0; n < noteCount; ++n) {
        TFieldNote note = m_pFieldNoteArray->GetAt(n);
        double m = note.GetTime();
        int h = note.GetPositionIndex();
        if (h < 0) h = 0;
        if (h > lastPosition) h = lastPosition;
        const int p = h + 1 > lastPosition ? lastPosition : h + 1;
        const TPosition ph = m_pPositionArray->GetAt(h);
        const TPosition pp = m_pPositionArray->GetAt(p);
        double tp = pp.GetTime();
        double th = ph.GetTime();
        double a = 0.0, b = 0.0;
        // Time spent in pauses between the two positions does not move the note.
        for (auto it = intervals.rbegin(); it != intervals.rend(); ++it) {
            const double s = it->s, e = it->e;
            if (e >= tp && th >= s && e >= 0 && s >= 0) {
                if (e <= m && m <= s)
                    m = e;
                else if (s <= m)
                    a += s - e;
                b += s - e;
            }
            if (e <= th && tp <= e && s < 0) {
                th = e;
                m = std::min(m, e);
                break;
            } else if (s <= th && tp <= s && e < 0) {
                tp = s;
                if (s >= m) m = s;
            }
        }
        th -= b;
        m -= a;
        if (th == tp) {
            note.SetX(pp.GetX());
            note.SetY(pp.GetY());
        } else {
            note.SetX(pp.GetX() + (ph.GetX() - pp.GetX()) * (m - tp) / (th - tp));
            note.SetY(pp.GetY() + (ph.GetY() - pp.GetY()) * (m - tp) / (th - tp));
        }
        work.emplace_back(n, note);
    }

    // Equal texts share a symbol; texts that differ only in case sort together but keep
    // symbols of their own.
    std::stable_sort(work.begin(), work.end(), [](const auto& x, const auto& y) {
        return ::strcasecmp(x.second.m_szText, y.second.m_szText) < 0;
    });
    int symbol = 0;
    for (std::size_t k = 0; k < work.size(); ++k) {
        if (k > 0 && std::strcmp(work[k].second.m_szText, work[k - 1].second.m_szText) != 0)
            ++symbol;
        work[k].second.SetSymbol(symbol);
    }
    for (const auto& [index, note] : work) m_pFieldNoteArray->SetAt(index, note);
    return 1;
}

bool HasLineNotes(const SurveyDoc& doc) {
    return doc.m_pLineNoteArray && doc.m_pLineNoteArray->GetLastIndex() >= 0;
}

}  // namespace tarvex
