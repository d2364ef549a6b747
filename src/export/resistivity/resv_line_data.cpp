/*
 * Turns the readings of chosen line notes, each seen by one receiver, into map points with n
 * factor and apparent resistivity. GetResvLineData resolves the note and receiver pairs into
 * entries, reserves room once, then has LineDataBuilder append points to parallel vectors. A
 * reading is placed either at the position that owns it or between two positions by its time, with
 * pauses taken out, and is then moved back by the array offset. The other functions report lines
 * with missing or unusable geometry, hand the points to the document and re-sample heights along a
 * track.
 */
#include "export/resistivity/resv_line_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <new>

#include "export/resistivity/average_line_direction.h"
#include "export/resistivity/geometry_rows.h"
#include "model/containers/field_note_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/pause_intervals.h"
#include "model/document/survey_doc.h"
#include "model/grid/line_array.h"
#include "model/numeric/printf_text.h"
#include "model/resv_receiver_offset.h"
#include "model/shift_track_back.h"

namespace tarvex {
namespace {

// Closer than this, two positions are one place: no direction, no segment.
constexpr double kSamePlace = 0.00001;

// One note as one receiver sees it: the array lengths are computed for that receiver, so a note
// listed with two receivers makes two entries.
struct Entry {
    int note;
    int receiver;
    int lineNumber;
    int first;  // position range of the line
    int last;
    double F, P, S, C, K;
};

// Call Resolve first, then Reserve, then AddEntry in entry order, and result after the last of
// them. The constructor dereferences both arrays, so the caller checks them beforehand; the
// document is held by reference and must outlive the builder.
class LineDataBuilder {
public:
    LineDataBuilder(const SurveyDoc& doc, unsigned extras, int pathMode)
        : m_doc(doc),
          m_positions(*doc.m_pPositionArray),
          m_readings(*doc.m_pReadingArray),
          m_extras(extras),
          m_pathMode(pathMode),
          m_mode(ResvReceiverMode(doc)),
          m_receivers(doc.ReceiverCount()),
          m_scale(doc.m_dCoordScale != 0.0 ? doc.m_dCoordScale : 1.0) {}

    // The line of a note, or false when the entry adds nothing (deleted or unknown line).
    bool Resolve(int noteIndex, int receiver, Entry& entry) const {
        int line = -1;
        if (!ResvNoteLine(m_doc, noteIndex, line)) return false;
        const TFieldNote note = m_doc.m_pLineNoteArray->GetAt(noteIndex);
        TLineArray* lines = m_doc.m_pLineArray.get();
        entry.note = noteIndex;
        entry.receiver = receiver;
        entry.lineNumber = note.GetLine();
        // Both ends are clamped to the position array. A line without positions in it ends up with
        // last below first, which Capacity and AddEntry skip.
        entry.first = std::max(0, lines->GetFirstIndex(line));
        entry.last = std::min(lines->GetLastIndex(line), m_positions.GetLastIndex());
        note.ComputeElectrodePositions(&entry.F, &entry.P, &entry.S, &entry.C, m_mode, receiver,
                                       &entry.K);
        return true;
    }

    // Only a reservation, so an estimate is enough. Between positions, reading indices 9 and 49 at
    // the line's ends reserve 41, while its segments hold at most readings 10 to 49.
    std::size_t Capacity(const std::vector<Entry>& entries) const {
        if (m_doc.m_bReadingsAtPositions)
            return static_cast<std::size_t>(m_readings.GetLastIndex() + 1) *
                   static_cast<std::size_t>(std::max(1, m_receivers));
        std::size_t total = 0;
        for (const Entry& e : entries) {
            if (e.last < e.first) continue;
            const int span = m_positions.GetReadingIndex(e.last) -
                             std::max(0, m_positions.GetReadingIndex(e.first)) + 1;
            if (span > 0) total += static_cast<std::size_t>(span);
        }
        return total;
    }

    void Reserve(std::size_t n) {
        for (auto* v : {&m_out.x, &m_out.y, &m_out.nFactor, &m_out.rho}) v->reserve(n);
        for (auto* v : {&m_out.readingIndex, &m_out.positionIndex}) v->reserve(n);
        if (m_extras & kResvTime) m_out.time.reserve(n);
        if (m_extras & kResvLineNumber) m_out.lineNumber.reserve(n);
        if (m_extras & kResvReceiver) m_out.receiver.reserve(n);
        if (m_extras & kResvRawValue) m_out.rawValue.reserve(n);
        if (m_extras & kResvHeight) m_out.height.reserve(n);
        if (m_extras & kResvMark) m_out.mark.reserve(n);
    }

    void AddEntry(const Entry& e) {
        if (e.last < e.first) return;
        // Where this entry's points begin, so that the shift back moves its own points and not
        // those of earlier entries.
        const std::size_t start = m_out.x.size();
        if (m_doc.m_bReadingsAtPositions)
            AddAtPositions(e);
        else
            AddBetweenPositions(e, start);
    }

    ResvLineData& result() {
        // The count is refreshed on each call, so it is right only for the points added so far.
        m_out.count = static_cast<int>(m_out.x.size());
        return m_out;
    }

private:
    double X(int p) const { return m_positions.GetX(p) / m_scale; }
    double Y(int p) const { return m_positions.GetY(p) / m_scale; }
    // With F = 1, P = 10 and S = 20 the offset is 1 + 10 + 10 = 21, or 1 when m_pathMode is set.
    double Offset(const Entry& e) const { return m_pathMode ? e.F : e.F + e.P + e.S / 2.0; }

    void AddPoint(const Entry& e, int reading, int position, double x, double y, double time,
                  int mark, double height) {
        // Each vector in use grows by one here, which keeps one index meaning one point
        // throughout. A value of 5000 with K = 40 gives a rho of 5000 * 40 / 20000 = 10 and a raw
        // value of 5.
        const double value = m_readings.GetValue(reading, e.receiver);
        m_out.x.push_back(x);
        m_out.y.push_back(y);
        m_out.nFactor.push_back(e.S / e.C);
        m_out.rho.push_back(value * e.K / 20000.0);
        m_out.readingIndex.push_back(reading);
        m_out.positionIndex.push_back(position);
        if (m_extras & kResvTime) m_out.time.push_back(time);
        if (m_extras & kResvLineNumber) m_out.lineNumber.push_back(e.lineNumber);
        if (m_extras & kResvReceiver) m_out.receiver.push_back(e.receiver);
        if (m_extras & kResvRawValue) m_out.rawValue.push_back(value / 1000.0);
        if (m_extras & kResvHeight) m_out.height.push_back(height);
        if (m_extras & kResvMark) m_out.mark.push_back(mark);
    }

    // Whether the line's positions were logged newest first (as the instrument writes its
    // files) or oldest first: the walk below follows time whichever way the file runs, so a
    // datum lands behind the operator and the points come out in the order they were read.
    bool NewestFirst(const Entry& e) const {
        // Equal times count as newest first, as for a line of one position; the range must not be
        // empty.
        return m_positions.GetTime(e.first) >= m_positions.GetTime(e.last);
    }

    // Each position's own readings, moved back by the array offset against the direction
    // of travel (which the last position borrows from the one before it).
    void AddAtPositions(const Entry& e) {
        const double d = Offset(e);
        const bool newestFirst = NewestFirst(e);
        const int step = newestFirst ? -1 : 1;  // index step to the next position in time
        // The walk goes from the oldest position to the newest, and stopping at end + step also
        // serves a single position, where begin equals end.
        const int begin = newestFirst ? e.last : e.first, end = newestFirst ? e.first : e.last;
        double ux = 0.0, uy = 0.0;
        for (int m = begin; m != end + step; m += step) {
            if (m_positions.IsDeleted(m)) continue;
            // The newest position has no next one and keeps the last direction found. If none was
            // found, ux and uy are still 0 and the points stay at the position itself.
            if (m != end) {
                const double dx = X(m + step) - X(m), dy = Y(m + step) - Y(m);
                const double distance = std::hypot(dx, dy);
                if (distance <= kSamePlace) continue;
                ux = dx / distance;
                uy = dy / distance;
            }
            // Travelling along +x with d = 21, a position at x = 100 puts its readings at x = 79.
            const double x = X(m) - d * ux, y = Y(m) - d * uy;
            // A position's index names the last of its readings: index 9 with a count of 4 means
            // readings 6 to 9. A count of 0 puts bottom above top, and the loop does not run.
            const int top = std::min(m_positions.GetReadingIndex(m), m_readings.GetLastIndex());
            const int bottom =
                std::max(0, m_positions.GetReadingIndex(m) - m_positions.GetReadingCount(m) + 1);
            const int rBegin = newestFirst ? top : bottom, rEnd = newestFirst ? bottom : top;
            for (int r = rBegin; newestFirst ? r >= rEnd : r <= rEnd; r += step) {
                // Flagged readings make no point, so point numbers and reading numbers differ;
                // readingIndex leads back to the reading.
                if (m_readings.GetValueFlag(r, e.receiver)) continue;
                AddPoint(e, r, m, x, y, m_readings.GetTime(r), m_positions.GetMark(m),
                         m_positions.GetAltitude(m));
            }
        }
    }

    // Readings logged between positions, placed by time along each segment with the pause
    // time taken out, then the whole run moved back by the array offset along the track.
    void AddBetweenPositions(const Entry& e, std::size_t start) {
        const double interval = m_doc.m_dSampleInterval * 10.0;
        std::fprintf(stderr, "sample_interval = %lf\n", interval);
        const bool newestFirst = NewestFirst(e);
        if (newestFirst) {
            // Segments are taken oldest first. A deleted position removes the segments on both
            // sides of it: with 5 deleted, neither 4 to 5 nor 5 to 6 is filled.
            for (int m = e.last - 1; m >= e.first; --m)
                if (!m_positions.IsDeleted(m) && !m_positions.IsDeleted(m + 1))
                    AddSegment(e, m, interval, true);
        } else {
            for (int m = e.first; m < e.last; ++m)
                if (!m_positions.IsDeleted(m) && !m_positions.IsDeleted(m + 1))
                    AddSegment(e, m, interval, false);
        }
        const std::size_t end = m_out.x.size();
        const int n = static_cast<int>(end - start);
        if (n <= 0) return;
        const double d = Offset(e);
        // The points run in time order: each is moved toward the one read before it.
        ShiftTrackBack(m_out.x.data() + start, m_out.y.data() + start, n, d);
        // Heights were interpolated at the unmoved points, so they are taken back by the same
        // distance. The vector is filled only when heights were asked for.
        if (m_extras & kResvHeight)
            ShiftProfileBack(m_out.x.data() + start, m_out.y.data() + start,
                             m_out.height.data() + start, n, d);
    }

    // The segment between positions m and m + 1, its readings walked in time order; the
    // pause intervals run newest first, so the later end of the segment is taken as its start.
    void AddSegment(const Entry& e, int m, double interval, bool newestFirst) {
        const int later = newestFirst ? m : m + 1, earlier = newestFirst ? m + 1 : m;
        double t0 = m_positions.GetTime(later);
        double t1 = m_positions.GetTime(earlier);
        double removed = 0.0;
        int first = -1;
        // Runs from the oldest pause to the newest, so first ends up as the oldest one lying
        // wholly inside the segment. A negative s or e marks an interval with one end missing,
        // which shortens the segment at t0 or t1 instead of adding to removed.
        for (int k = static_cast<int>(m_pauses.size()) - 1; k >= 0; --k) {
            const PauseInterval& pk = m_pauses[static_cast<std::size_t>(k)];
            if (pk.e >= t1 && t0 >= pk.s && pk.s >= 0 && pk.e >= 0) {
                if (first < 0) first = k;
                removed += pk.s - pk.e;
            }
            if (t0 >= pk.e && t1 <= pk.e && pk.s < 0) {
                t0 = pk.e;
                break;
            }
            if (t0 >= pk.s && t1 <= pk.s && pk.e < 0) t1 = pk.s;
        }
        // From here t0 - t1 is the time without pauses. With t1 = 100, t0 = 200 and a pause from e
        // = 130 to s = 150, t0 becomes 180.
        t0 -= removed;

        const double x0 = X(later), y0 = Y(later), x1 = X(earlier), y1 = Y(earlier);
        if (std::hypot(x0 - x1, y0 - y1) <= kSamePlace) return;
        const double h0 = m_positions.GetAltitude(later), h1 = m_positions.GetAltitude(earlier);
        const int mark0 = m_positions.GetMark(m), mark1 = m_positions.GetMark(m + 1);
        const int mark = mark0 < mark1 ? mark0 : mark1;

        // Pause time passed so far in this segment. It only grows, and first only moves to newer
        // pauses, so the readings must be walked oldest first.
        double c = 0.0;
        // The segment owns the readings after position m up to and including that of m + 1:
        // indices 9 and 14 give readings 10 to 14, so neighbouring segments share none.
        const int top = std::min(m_positions.GetReadingIndex(m + 1), m_readings.GetLastIndex());
        const int bottom = std::max(0, m_positions.GetReadingIndex(m) + 1);
        const int step = newestFirst ? -1 : 1;
        for (int r = newestFirst ? top : bottom; newestFirst ? r >= bottom : r <= top; r += step) {
            double w = m_readings.GetTime(r);
            ResvSubtractReceiverOffset(&w, m_mode, e.receiver, interval, m_receivers);
            double v = w - c;
            if (first >= 0) {
                const PauseInterval* pf = &m_pauses[static_cast<std::size_t>(first)];
                // A reading taken during the pause has no place on the track and is dropped.
                if (pf->e < w && w < pf->s) continue;
                // Continuing the example, a reading at w = 170 has passed the pause, so v = 150
                // and f = 50 / 80 = 0.625. One at 120 lies before it and gets f = 20 / 80 = 0.25.
                while (first >= 0 && w > pf->e && pf->s >= 0) {
                    v -= pf->s - pf->e;
                    c += pf->s - pf->e;
                    std::fprintf(stderr, "dt_corr=%lf\n", c);
                    if (--first >= 0) pf = &m_pauses[static_cast<std::size_t>(first)];
                }
            }
            if (m_readings.GetValueFlag(r, e.receiver)) continue;
            // Both ends logged at one time: the readings sit at the end walked first.
            const double f = t0 != t1 ? (v - t1) / (t0 - t1) : 0.0;
            // The stored time is w, with pauses still in it; only v, used for placing, has them
            // removed. The stored position is m, the lower index, whichever way the file runs.
            AddPoint(e, r, m, x1 + (x0 - x1) * f, y1 + (y0 - y1) * f, w, mark, h1 + (h0 - h1) * f);
        }
    }

    const SurveyDoc& m_doc;
    const TPositionArray& m_positions;
    const TReadingArray& m_readings;
    unsigned m_extras;
    int m_pathMode;
    int m_mode;
    int m_receivers;
    double m_scale;
    // Initialised from m_doc, so it must stay declared after it.
    std::vector<PauseInterval> m_pauses = PauseIntervals(m_doc.m_pPauseArray.get());
    ResvLineData m_out;
};

}  // namespace

int GetResvLineData(const SurveyDoc& doc, const std::vector<int>& notes,
                    const std::vector<int>& receivers, int pathMode, unsigned extras,
                    ResvLineData& out) {
    if (!HasLineNotes(doc)) return 0;
    if (!doc.m_pPositionArray || !doc.m_pReadingArray || notes.size() != receivers.size()) return 0;
    try {
        LineDataBuilder builder(doc, extras, pathMode);
        std::vector<Entry> entries(notes.size());
        std::vector<bool> used(notes.size(), false);
        // All pairs are resolved before any point is added, so that Capacity sees every live
        // entry. Slot i stays tied to notes[i] even when others drop out.
        for (std::size_t i = 0; i < notes.size(); ++i)
            used[i] = builder.Resolve(notes[i], receivers[i], entries[i]);
        std::vector<Entry> live;
        for (std::size_t i = 0; i < notes.size(); ++i)
            if (used[i]) live.push_back(entries[i]);
        builder.Reserve(builder.Capacity(live));
        std::vector<int> starts(notes.size(), -1);
        for (std::size_t i = 0; i < notes.size(); ++i) {
            if (!used[i]) continue;
            // An entry that adds no points shares its start with the next: entries of 5, 0 and 3
            // points start at 0, 5 and 5.
            starts[i] = static_cast<int>(builder.result().x.size());
            builder.AddEntry(entries[i]);
        }
        ResvLineData& data = builder.result();
        if (extras & kResvEntryStart) data.entryStart = std::move(starts);
        // The only write to out, after the last step that can run out of memory, so a failure
        // leaves the caller's data as it was.
        out = std::move(data);
        return 1;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

std::string ZeroDipoleRefusal(const SurveyDoc& doc, const std::vector<int>& notes,
                              const std::vector<int>& receivers) {
    if (!HasLineNotes(doc)) return {};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        int line = -1;
        if (!ResvNoteLine(doc, notes[i], line)) continue;
        const TFieldNote note = doc.m_pLineNoteArray->GetAt(notes[i]);
        double f = 0.0, p = 0.0, s = 0.0, c = 0.0;
        // Uses the same receiver mode as LineDataBuilder, so the lengths tested are those the
        // points would use. A pair without a receiver is tested with receiver 0.
        note.ComputeElectrodePositions(&f, &p, &s, &c, ResvReceiverMode(doc),
                                       i < receivers.size() ? receivers[i] : 0, nullptr);
        // Written as a test for good values, so a NaN length is refused too.
        if (p > 0.0 && c > 0.0) continue;
        return PrintfText(
            "Line %d: the dipole lengths P = %g m and C = %g m must both be above 0.\n"
            "Correct its geometry in Survey Setup > EM Geometry.",
            note.GetLine(), p, c);
    }
    return {};
}

std::string LinesWithoutGeometry(const SurveyDoc& doc) {
    if (!doc.m_pLineArray || !doc.m_pPositionArray) return {};
    TLineArray& lines = *doc.m_pLineArray;
    const int lineCount = lines.TArray<TLine>::GetLastIndex() + 1;
    std::vector<bool> noted(static_cast<std::size_t>(std::max(0, lineCount)), false);
    if (doc.m_pLineNoteArray)
        for (int n = 0; n <= doc.m_pLineNoteArray->GetLastIndex(); ++n) {
            // Notes refer to lines by index, while the message names line numbers, which are read
            // from each line's first position below.
            const int line = doc.m_pLineNoteArray->GetAt(n).GetLineIndex();
            if (line >= 0 && line < lineCount) noted[static_cast<std::size_t>(line)] = true;
        }
    std::vector<int> missing;
    for (int i = 0; i < lineCount; ++i) {
        // Needed to look up the line number, so a line whose first index is outside the position
        // array is passed over.
        const int first = lines.GetFirstIndex(i);
        if (noted[static_cast<std::size_t>(i)] || lines.IsDeleted(i) || first < 0 ||
            first > doc.m_pPositionArray->GetLastIndex())
            continue;
        missing.push_back(doc.m_pPositionArray->GetLine(first));
    }
    if (missing.empty()) return {};
    std::string names;
    for (std::size_t k = 0; k < missing.size(); ++k)
        names += (k == 0 ? "" : ", ") + std::to_string(missing[k]);
    return PrintfText(missing.size() == 1
                          ? "Line %s has no array geometry (F, P, S, C) and is left out.\n"
                            "Add it in Survey Setup > EM Geometry."
                          : "Lines %s have no array geometry (F, P, S, C) and are left out.\n"
                            "Add it in Survey Setup > EM Geometry.",
                      names.c_str());
}

// Takes only the always-filled vectors and the count; optional outputs stay in data.
void StoreResvPoints(SurveyDoc& doc, ResvLineData&& data) {
    doc.m_pResvX = std::move(data.x);
    doc.m_pResvY = std::move(data.y);
    doc.m_pResvNFactor = std::move(data.nFactor);
    doc.m_pResvRho = std::move(data.rho);
    doc.m_pResvReadingIndex = std::move(data.readingIndex);
    doc.m_pResvPositionIndex = std::move(data.positionIndex);
    doc.m_nResvPoints = data.count;
}

void FreeResvPoints(SurveyDoc& doc) {
    // Swapping with an empty temporary gives the memory back, where clear() would keep the
    // capacity.
    for (auto* v : {&doc.m_pResvX, &doc.m_pResvY, &doc.m_pResvNFactor, &doc.m_pResvRho})
        std::vector<double>().swap(*v);
    for (auto* v : {&doc.m_pResvReadingIndex, &doc.m_pResvPositionIndex})
        std::vector<int>().swap(*v);
    doc.m_nResvPoints = 0;
}

// The profile is copied into a map before z is overwritten. With z = 100, 110, 130 at distances 0,
// 10, 20 and a shift of 5, the new values are 100, 105 and 120.
void ShiftProfileBack(const double* x, const double* y, double* z, int n, double distance) {
    if (n <= 0) return;
    std::map<double, double> profile;
    std::vector<double> along(static_cast<std::size_t>(n));
    double s = 0.0;
    for (int i = 0; i < n; ++i) {
        if (i > 0) s += std::hypot(x[i] - x[i - 1], y[i] - y[i - 1]);
        along[static_cast<std::size_t>(i)] = s;
        profile.emplace(s, z[i]);  // a repeated distance keeps its first value
    }
    // Saved before the loop overwrites it. It is used only with a negative distance, which looks
    // ahead past the end.
    const double lastValue = z[n - 1];
    for (int i = 0; i < n; ++i) {
        const double at = along[static_cast<std::size_t>(i)] - distance;
        if (at <= profile.begin()->first) {
            z[i] = profile.begin()->second;
            continue;
        }
        if (at > profile.rbegin()->first) {
            z[i] = lastValue;
            continue;
        }
        // The two checks above leave at beyond the first key and not past the last, so hi exists
        // and has a predecessor. Map keys differ, so the division below is never by zero.
        const auto hi = profile.lower_bound(at);
        const auto lo = std::prev(hi);
        if (hi->first == at) {
            z[i] = hi->second;
            continue;
        }
        const double f = (at - lo->first) / (hi->first - lo->first);
        z[i] = lo->second + (hi->second - lo->second) * f;
    }
}

}  // namespace tarvex
