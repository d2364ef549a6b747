#include "export/column_export/column_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "export/column_export/column_fields.h"
#include "export/column_export/column_header.h"
#include "export/column_export/deleted_value_marker.h"
#include "export/column_export/gradient.h"
#include "export/column_export/line_end_readings.h"
#include "export/column_export/raw_serial_text.h"
#include "export/export_format.h"
#include "instruments/station/station_line_writer.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "model/time/time_code.h"
#include "platform/progress.h"
#include "platform/worker_pool.h"
#include "settings/export_file_settings.h"

namespace tarvex {

bool ColumnSink::Flush() {
    if (m_text.empty()) return !m_failed;
    m_written += m_text.size();
    // The text comes back empty, with the storage of a piece already written.
    if (!m_writer.Hand(m_text)) m_failed = true;
    return !m_failed;
}

bool ColumnSink::Hand(std::span<std::string> pieces) {
    if (!Flush()) return false;
    for (const std::string& piece : pieces) m_written += piece.size();
    if (!m_writer.Hand(pieces)) m_failed = true;
    return !m_failed;
}

bool ColumnSink::Finish() {
    Flush();
    if (!m_writer.Finish()) m_failed = true;
    return !m_failed;
}

void PrepareBaseStations(SurveyDoc& doc, DiurnalSearch& diurnal) {
    diurnal = DiurnalSearch{};
    TExportSettings& settings = doc.m_pGrid->m_export;
    const uint32_t diurnalBits = kColumnDiurnal1 | kColumnDiurnal2;
    if (!(EffectiveColumns(settings) & diurnalBits)) return;
    if (CollectBaseStations(doc, diurnal.list, kMaxBaseStations) > 0 && diurnal.StartPass()) return;
    diurnal.list.clear();
    settings.m_nColumnMask =
        static_cast<int32_t>(static_cast<uint32_t>(settings.m_nColumnMask) & ~diurnalBits);
}

namespace {

// Channels 0 and 1 of a reading, fetched once for its row: value and flag as
// TReading::GetValue and GetValueFlag give them.
struct RowValues {
    double value[2] = {0.0, 0.0};
    int flag[2] = {1, 1};
};

RowValues ValuesOf(const TReading& reading) {
    RowValues v;
    const TSensorArray* pool = reading.GetPool();
    const int count = std::min(2, reading.GetValueCount());
    if (!pool || count <= 0) return v;
    const int first = reading.GetFirstValueIndex();
    for (int c = 0; c < count; ++c) pool->Read(first + c, v.value[c], v.flag[c]);
    return v;
}

// The columns the rows carry: a layout without a name for a column writes no such column,
// as in the header.
uint32_t WrittenColumns(const TExportSettings& settings) {
    uint32_t columns = EffectiveColumns(settings);
    for (ExportColumnBit bit :
         {kColumnReading1, kColumnReading2, kColumnGradient, kColumnDiurnal1, kColumnDiurnal2})
        if (LayoutColumnName(settings.m_nSensorType, bit).empty())
            columns &= ~static_cast<uint32_t>(bit);
    return columns;
}

// Whether ValuesOf finds both values where they sit, reading nothing through the pool's
// cursor: only then may several threads read them at once.
bool ValuesInPlace(const TReading& reading) {
    const TSensorArray* pool = reading.GetPool();
    const int count = std::min(2, reading.GetValueCount());
    if (!pool || count <= 0) return true;
    return pool->InPlace(reading.GetFirstValueIndex(), count);
}

// The base value of a row and the base recording's bias that goes with it, as the walk
// through the base readings found them; none for a row outside their span.
struct RecordedBase {
    std::optional<double> value;
    double bias;
};

// Builds the rows of one export; the settings are taken once, at the start.
class RowWriter {
public:
    RowWriter(SurveyDoc& doc, DiurnalSearch& diurnal, ColumnSink& sink)
        : m_readings(*doc.m_pReadingArray),
          m_diurnal(diurnal),
          m_sink(&sink),
          m_out(&sink.text()),
          m_settings(doc.m_pGrid->m_export),
          m_columns(WrittenColumns(m_settings)),
          m_direction(ExportDirection(m_settings.m_nForwardDirection)),
          m_marker(DeletedValueMarker(AppExportFileSettings())),
          m_spread(doc.m_pGrid->HasSpreadReadings()),
          m_geographic(doc.m_bGeographic != 0),
          m_scale(doc.m_dCoordScale),
          m_baseYear(doc.m_nBaseYear),
          m_rawMode(doc.m_nSerialExportMode),
          m_channels(ChannelCountOf(doc)) {
        if (m_rawMode == 1) m_raw.Open(doc.m_strSerialTempFile);
    }
    // A writer with the settings of `model` that appends its rows to `out` and takes the
    // base values from `bases` in turn, as `model` found them walking the rows in order.
    RowWriter(const RowWriter& model, std::string& out, const RecordedBase* bases)
        : m_readings(model.m_readings),
          m_diurnal(model.m_diurnal),
          m_sink(nullptr),
          m_out(&out),
          m_settings(model.m_settings),
          m_columns(model.m_columns),
          m_direction(model.m_direction),
          m_marker(model.m_marker),
          m_spread(model.m_spread),
          m_geographic(model.m_geographic),
          m_scale(model.m_scale),
          m_baseYear(model.m_baseYear),
          m_rawMode(model.m_rawMode),
          m_channels(model.m_channels),
          m_recorded(bases) {}

    // For the blocks: walks the segment's readings as its rows would, recording each row's
    // base value when a diurnal column is written. Returns the rows.
    int RecordSegment(const TPosition& current, int pass, std::vector<RecordedBase>& bases);

    // Layouts 0-7: every reading of the segment once, both sensors in one row. The walk
    // goes from `from` to `to` (the segment itself, or for the readings at a line's end mark
    // the segment beside it).
    void SegmentRows(const TPosition& previous, const TPosition& current, const TPosition& from,
                     const TPosition& to);
    // Layout 8: the two sensors cover two lines; each pass writes one sensor's line, offset
    // to its side of the walk by half the sensor separation.
    void TwoLineRows(const TPosition& previous, const TPosition& current, const TPosition& from,
                     const TPosition& to, int pass);
    // The readings array's cursor where reading them one by one would have left it.
    void LeaveCursor() const { LeaveCursorAt(m_lastRead); }
    void LeaveCursorAt(int lastRead) const {
        if (lastRead >= 0) m_readings.GetAt(lastRead);
    }
    int lastRead() const { return m_lastRead; }

private:
    struct Place {
        double x, y, height;
    };
    // Where reading i of n sits: spread between the two positions, or at the closing one.
    Place PlaceOf(const TPosition& previous, const TPosition& current, int i, int n) const;
    // visit(i, n, index, reading) for each reading of the segment that the array holds,
    // oldest first; the walk stops when visit returns false.
    template <class Visit>
    void VisitReadings(const TPosition& current, Visit visit) const;
    // One row for each reading the segment carries, oldest first: fill(row, reading, place)
    // writes the columns before the time; the segment ends at the first row left empty.
    template <class FillRow>
    void ReadingRows(const TPosition& previous, const TPosition& current, FillRow fill);
    bool HasDiurnal() const { return Has(kColumnDiurnal1) || Has(kColumnDiurnal2); }
    bool Has(uint32_t bit) const { return (m_columns & bit) != 0; }
    void Coordinates(ColumnRow& row, double x, double y);
    void Value(ColumnRow& row, const TReading& reading, int channel);
    void Value(ColumnRow& row, const RowValues& values, int channel);
    // The base value at a row's time; none outside the base readings' span, which the first
    // pass counts.
    std::optional<double> BaseValue(double time, int pass);
    void Diurnal(ColumnRow& row, const RowValues& values, int channel,
                 const std::optional<double>& base);
    // Time, date, line and mark, then (when anything was written) the raw part and CR LF.
    // False when the row stayed empty: the segment ends there.
    bool Finish(ColumnRow& row, const TReading& reading, const TPosition& previous,
                const TPosition& current);

    const TReadingArray& m_readings;
    DiurnalSearch& m_diurnal;
    ColumnSink* const m_sink;  // flushed as rows are added; none for a block
    std::string* const m_out;
    const TExportSettings m_settings;
    uint32_t m_columns;
    const DirectionVector m_direction;
    const std::string m_marker;
    const bool m_spread;
    const bool m_geographic;
    const double m_scale;
    const int m_baseYear;
    const int m_rawMode;
    const int m_channels;
    RawSerialText m_raw;
    StationTimeCache m_times;
    int m_lastRead = -1;
    const RecordedBase* m_recorded = nullptr;  // the next row's base, when recorded
    double m_baseBias = 0;                     // of the base recording of the last row
};

RowWriter::Place RowWriter::PlaceOf(const TPosition& previous, const TPosition& current, int i,
                                    int n) const {
    if (!m_spread) return {current.GetX(), current.GetY(), current.GetAltitude()};
    const double f = i + 0.5;
    return {previous.GetX() + f * ((current.GetX() - previous.GetX()) / n),
            previous.GetY() + f * ((current.GetY() - previous.GetY()) / n),
            previous.GetAltitude() + f * ((current.GetAltitude() - previous.GetAltitude()) / n)};
}

void RowWriter::Coordinates(ColumnRow& row, double x, double y) {
    // Degrees need ten decimals to keep centimetres.
    for (const auto& [bit, value] : {std::pair{kColumnX, x}, std::pair{kColumnY, y}}) {
        if (!Has(bit)) continue;
        if (m_geographic) {
            AppendFixedColumn(row, value, 12, 10);
            row.out += ' ';
        } else {
            AppendFixedColumn(row, value, 12, 3);
        }
    }
}

void RowWriter::Value(ColumnRow& row, const TReading& reading, int channel) {
    if (reading.GetValueFlag(channel))
        row.out += m_marker;
    else
        AppendThousandthsColumn(row, reading.GetValue(channel), 12);
}

void RowWriter::Value(ColumnRow& row, const RowValues& values, int channel) {
    if (values.flag[channel])
        row.out += m_marker;
    else
        AppendThousandthsColumn(row, values.value[channel], 12);
}

std::optional<double> RowWriter::BaseValue(double time, int pass) {
    if (m_recorded) {
        const RecordedBase& base = *m_recorded++;
        m_baseBias = base.bias;
        return base.value;
    }
    double base = 0;
    if (!BaseStationValueAt(m_diurnal, time, base)) {
        if (pass == 0) ++m_diurnal.missing;
        return std::nullopt;
    }
    m_baseBias = m_diurnal.baseBias;
    return base;
}

void RowWriter::Diurnal(ColumnRow& row, const RowValues& values, int channel,
                        const std::optional<double>& base) {
    if (values.flag[channel] || !base)
        row.out += m_marker;
    else
        AppendFixedColumn(row, (values.value[channel] - *base) / 1000.0 - m_baseBias, 12, 3);
}

bool RowWriter::Finish(ColumnRow& row, const TReading& reading, const TPosition& previous,
                       const TPosition& current) {
    if (Has(kColumnTime) || Has(kColumnDate)) {
        // Rows come in time order, mostly many to a day: the calendar is not worked out
        // again for each.
        const StationTime t = m_times.Of(reading.GetTime(), m_baseYear);
        std::string& out = row.out;
        // " hh:mm:ss.cc " and " mm/dd/yy ".
        if (Has(kColumnTime))
            AppendDigitGroups(out, {t.hour, t.minute, t.second, t.hundredths}, "::.");
        if (Has(kColumnDate)) AppendDigitGroups(out, {t.month, t.day, t.year}, "//");
    }
    if (Has(kColumnLine)) AppendIntColumn(row, previous.GetLine(), 12);
    if (Has(kColumnMark))
        AppendIntColumn(
            row, m_spread ? std::min(previous.GetMark(), current.GetMark()) : current.GetMark(),
            12);
    if (row.Empty()) return false;
    if (m_rawMode == 1 && m_raw.IsOpen()) {
        row.out += ' ';
        row.out += m_raw.TextAt(reading.GetRawOffset());
    } else if (m_rawMode == 2) {
        for (int c = 0; c < m_channels; ++c) Value(row, reading, c);
    }
    row.out += "\r\n";
    if (m_sink) m_sink->FlushIfFull();
    return true;
}

template <class Visit>
void RowWriter::VisitReadings(const TPosition& current, Visit visit) const {
    const int n = current.GetReadingCount();
    const int r = current.GetReadingIndex();
    if (r < 0 || n <= 0) return;
    // The segment's readings are read where they sit when the array holds them in memory.
    const int from = std::max(0, r - n + 1);
    const int to = std::min(r, m_readings.GetLastIndex());
    bool going = true;
    m_readings.ForEachInRange(from, to, [&](int index, const TReading& reading) {
        if (going) going = visit(index - (r - n + 1), n, index, reading);
    });
}

template <class FillRow>
void RowWriter::ReadingRows(const TPosition& previous, const TPosition& current, FillRow fill) {
    VisitReadings(current, [&](int i, int n, int index, const TReading& reading) {
        m_lastRead = index;
        const Place at = PlaceOf(previous, current, i, n);
        ColumnRow row(*m_out);
        fill(row, reading, ValuesOf(reading), at);
        return Finish(row, reading, previous, current);
    });
}

int RowWriter::RecordSegment(const TPosition& current, int pass, std::vector<RecordedBase>& bases) {
    int rows = 0;
    VisitReadings(current, [&](int, int, int index, const TReading& reading) {
        m_lastRead = index;
        ++rows;
        if (HasDiurnal()) {
            const std::optional<double> value = BaseValue(reading.GetTime(), pass);
            bases.push_back({value, m_baseBias});
        }
        return true;
    });
    return rows;
}

void RowWriter::SegmentRows(const TPosition& previous, const TPosition& current,
                            const TPosition& from, const TPosition& to) {
    const bool against =
        RunsAgainstExportDirection(from.GetX(), from.GetY(), to.GetX(), to.GetY(), m_direction);
    const int layout = m_settings.m_nSensorType;
    ReadingRows(
        previous, current,
        [&](ColumnRow& row, const TReading& reading, const RowValues& values, const Place& at) {
            Coordinates(row, at.x / m_scale, at.y / m_scale);
            if (m_geographic) AppendFixedColumn(row, at.height, 12, 3);
            if (Has(kColumnReading1)) Value(row, values, 0);
            if (Has(kColumnReading2)) Value(row, values, 1);
            if (Has(kColumnGradient)) {
                if (values.flag[0] || values.flag[1])
                    row.out += m_marker;
                else
                    AppendFixedColumn(
                        row,
                        LayoutGradient(layout, values.value[0] / 1000.0, values.value[1] / 1000.0,
                                       m_settings.m_dBiasField, m_settings.m_dSensorSeparation,
                                       against),
                        12, 3);
            }
            if (HasDiurnal()) {
                const std::optional<double> base = BaseValue(reading.GetTime(), 0);
                if (Has(kColumnDiurnal1)) Diurnal(row, values, 0, base);
                if (Has(kColumnDiurnal2)) Diurnal(row, values, 1, base);
            }
        });
}

void RowWriter::TwoLineRows(const TPosition& previous, const TPosition& current,
                            const TPosition& from, const TPosition& to, int pass) {
    const double dx = (to.GetX() - from.GetX()) / m_scale;
    const double dy = (to.GetY() - from.GetY()) / m_scale;
    double offsetX = 0, offsetY = 0;
    if (dx != 0 || dy != 0) {
        const double u = std::sqrt(dx * dx + dy * dy);
        const double half = m_settings.m_dSensorSeparation / 2;
        offsetX = -dy / u * half;
        offsetY = dx / u * half;
    }
    // Pass 0: sensor 2 on the left of the walk; pass 1: sensor 1 on its right.
    const double side = pass == 0 ? 1.0 : -1.0;
    const int channel = pass == 0 ? 1 : 0;
    ReadingRows(
        previous, current,
        [&](ColumnRow& row, const TReading& reading, const RowValues& values, const Place& at) {
            Coordinates(row, at.x / m_scale + side * offsetX, at.y / m_scale + side * offsetY);
            if (Has(kColumnReading1)) Value(row, values, channel);
            if (HasDiurnal()) {
                const std::optional<double> base = BaseValue(reading.GetTime(), pass);
                if (Has(kColumnDiurnal1)) Diurnal(row, values, channel, base);
            }
        });
}

// The walk over the survey in file order, one step at a time: the start of a line, each
// segment (a position that closes it and the one before), the end of a line; every pass
// (two for sensor layout 8) in turn.
class SegmentWalk {
public:
    // A segment's readings are spread from `previous` to `current`; the readings at a line's
    // end mark (kAtMark) are those `mark` carries, at its place, walked from `previous` to
    // `current` (the segment beside it).
    struct Step {
        enum Kind { kLineStart, kSegment, kAtMark, kLineEnd } kind = kLineStart;
        int value = 0;  // the line number at its start, the progress percent at its end
        int pass = 0;
        int position = 0;  // the index of `current`
        TPosition previous{}, current{}, mark{};
    };

    SegmentWalk(SurveyDoc& doc, DiurnalSearch& diurnal)
        : m_diurnal(diurnal),
          m_lines(*doc.m_pLineArray),
          m_positions(*doc.m_pPositionArray),
          m_readings(*doc.m_pReadingArray),
          m_passes(doc.m_pGrid->m_export.m_nSensorType == 8 ? 2 : 1),
          m_spread(doc.m_pGrid->HasSpreadReadings()),
          m_firstLine(doc.m_pGrid->GetFirstLine()),
          m_lastLine(std::min(doc.m_pGrid->GetLastLine(), m_lines.GetLastIndex())),
          m_lineCount(std::max(1, doc.m_pGrid->GetLastLine() - m_firstLine + 1)) {}

    // The next step; false when the walk is over.
    bool Next(Step& step) {
        for (;;) {
            switch (m_stage) {
                case kPassStart:
                    if (++m_pass >= m_passes) {
                        m_stage = kOver;
                        return false;
                    }
                    // Each pass finds the same base values as the first.
                    if (!m_diurnal.list.empty()) m_diurnal.StartPass();
                    m_counted = 0;
                    m_line = std::max(0, m_firstLine) - 1;
                    m_stage = kLineStart;
                    break;
                case kLineStart:
                    if (LineStart(step)) return true;
                    break;
                case kHead:
                    m_stage = kInLine;
                    if (AtMark(step, m_ends.atFirst, m_positions.GetAt(m_first), m_first,
                               NextUndeleted()))
                        return true;
                    break;
                case kTail:
                    m_stage = kLineStart;
                    step.kind = Step::kLineEnd;
                    step.value = static_cast<int>((m_lineCount * m_pass + m_counted) * 100 /
                                                  (m_lineCount * m_passes));
                    return true;
                case kInLine:
                    while (m_next <= m_last) {
                        const int p = m_next++;
                        const TPosition current = m_positions.GetAt(p);
                        if (current.IsDeleted()) continue;
                        step.kind = Step::kSegment;
                        step.pass = m_pass;
                        step.position = p;
                        step.previous = m_previous;
                        step.current = current;
                        m_before = m_previous;
                        m_previous = current;
                        return true;
                    }
                    m_stage = kTail;
                    // The readings at the line's last mark: walked as its last segment.
                    if (AtMark(step, m_ends.atLast, m_before, m_last, m_last)) return true;
                    break;
                case kOver:
                    return false;
            }
        }
    }

private:
    // Moves to the next line; true (with the step) when it has positions to walk.
    bool LineStart(Step& step) {
        if (++m_line > m_lastLine) {
            m_stage = kPassStart;
            return false;
        }
        ++m_counted;
        if (m_lines.IsDeleted(m_line)) return false;
        const int first = std::max(0, m_lines.GetFirstIndex(m_line));
        m_last = std::min(m_lines.GetLastIndex(m_line), m_positions.GetLastIndex());
        if (first > m_last) return false;
        m_previous = m_positions.GetAt(first);
        if (!m_spread) {
            // A point as far before the first position as the second lies after it, so the
            // first segment has a direction; a line of one position has none.
            const TPosition second = first < m_last ? m_positions.GetAt(first + 1) : m_previous;
            m_previous.SetX(2 * m_previous.GetX() - second.GetX());
            m_previous.SetY(2 * m_previous.GetY() - second.GetY());
        }
        m_next = m_spread ? first + 1 : first;
        m_first = first;
        m_before = m_previous;
        m_ends = m_spread ? ReadingsAtLineEnds(m_positions, m_readings, first, m_last)
                          : LineEndReadings{};
        m_stage = kHead;
        step.kind = Step::kLineStart;
        step.value = m_previous.GetLine();
        return true;
    }

    // The step for the readings at an end mark of the line (position `at`), walked from
    // `from` to position `to`; false when the mark has none.
    bool AtMark(Step& step, const ReadingRun& run, const TPosition& from, int at, int to) {
        if (run.Count() <= 0) return false;
        step.kind = Step::kAtMark;
        step.pass = m_pass;
        step.position = at;
        step.previous = from;
        step.current = m_positions.GetAt(to);
        step.mark = m_positions.GetAt(at);
        step.mark.SetReadingIndex(static_cast<int>(run.to));
        step.mark.SetReadingCount(static_cast<int>(run.Count()));
        return true;
    }
    // The line's first undeleted position after its first, or the first itself.
    int NextUndeleted() const {
        for (int p = m_first + 1; p <= m_last; ++p)
            if (!m_positions.GetAt(p).IsDeleted()) return p;
        return m_first;
    }

    enum Stage { kPassStart, kLineStart, kHead, kInLine, kTail, kOver };
    DiurnalSearch& m_diurnal;
    TLineArray& m_lines;
    const TPositionArray& m_positions;
    const TReadingArray& m_readings;
    const int m_passes;
    const bool m_spread;
    const int m_firstLine;
    const int m_lastLine;
    const long m_lineCount;
    Stage m_stage = kPassStart;
    int m_pass = -1;
    int m_line = 0;
    long m_counted = 0;
    int m_next = 0, m_last = -1, m_first = 0;
    TPosition m_previous{};
    TPosition m_before{};  // the start of the last segment walked
    LineEndReadings m_ends;
};

using WalkStep = SegmentWalk::Step;

void WriteSegment(RowWriter& writer, const TPosition& previous, const TPosition& current, int pass,
                  bool twoLines) {
    if (twoLines)
        writer.TwoLineRows(previous, current, previous, current, pass);
    else
        writer.SegmentRows(previous, current, previous, current);
}

// The readings at a line's end mark: all at the mark, walked as the segment beside it.
void WriteAtMark(RowWriter& writer, const TPosition& from, const TPosition& to,
                 const TPosition& mark, int pass, bool twoLines) {
    if (twoLines)
        writer.TwoLineRows(mark, mark, from, to, pass);
    else
        writer.SegmentRows(mark, mark, from, to);
}

// A block of the survey's rows: the steps of the walk it covers (a run of segments of one
// line kept as one step: its first segment and the last position), the base value of each
// row, and the text made of them.
struct RowBlock {
    struct Step {
        WalkStep::Kind kind;
        int value = 0;
        int pass = 0;
        int from = 0, to = 0;  // the positions that close its segments, deleted ones among them
        TPosition previous{};  // before position `from`
        int lastRead = -1;     // at a line's start: the reading read last before it
        TPosition current{}, mark{};  // of the readings at an end mark (previous to current)
    };
    std::vector<Step> steps;
    std::vector<RecordedBase> bases;
    std::string text;
    int rows = 0;

    void Clear() {
        steps.clear();
        bases.clear();
        text.clear();
        rows = 0;
    }
};

// Takes steps of the walk into the block until it holds `rows` rows or the walk ends,
// recording the base values as the rows come (the walk through the base documents only
// goes forwards, so it is done here, in file order).
void FillBlock(SegmentWalk& walk, RowWriter& model, int rows, RowBlock& block) {
    WalkStep step;
    while (block.rows < rows && walk.Next(step)) {
        if (step.kind == WalkStep::kAtMark) {
            block.rows += model.RecordSegment(step.mark, step.pass, block.bases);
            RowBlock::Step& at = block.steps.emplace_back();
            at.kind = step.kind;
            at.pass = step.pass;
            at.previous = step.previous;
            at.current = step.current;
            at.mark = step.mark;
            continue;
        }
        if (step.kind != WalkStep::kSegment) {
            block.steps.push_back({step.kind, step.value});
            block.steps.back().lastRead = model.lastRead();
            continue;
        }
        block.rows += model.RecordSegment(step.current, step.pass, block.bases);
        if (block.steps.empty() || block.steps.back().kind != WalkStep::kSegment)
            block.steps.push_back(
                {WalkStep::kSegment, 0, step.pass, step.position, step.position, step.previous});
        block.steps.back().to = step.position;
    }
}

// What goes before the rows of a line: its record, in a layout that has them.
void StartLine(const ColumnLayout& layout, int line, std::string& out) {
    if (layout.lineRecords) out += "LINE " + std::to_string(line) + "\r\n";
}

// The text of a block: its rows, each line's after what starts it.
void FormatBlock(const RowWriter& model, const TPositionArray& positions,
                 const ColumnLayout& layout, bool twoLines, RowBlock& block) {
    RowWriter writer(model, block.text, block.bases.data());
    for (const RowBlock::Step& step : block.steps) {
        if (step.kind == WalkStep::kLineStart) StartLine(layout, step.value, block.text);
        if (step.kind == WalkStep::kAtMark)
            WriteAtMark(writer, step.previous, step.current, step.mark, step.pass, twoLines);
        if (step.kind != WalkStep::kSegment) continue;
        TPosition previous = step.previous;
        positions.ForEachInRange(step.from, step.to, [&](int, const TPosition& current) {
            if (current.IsDeleted()) return;
            WriteSegment(writer, previous, current, step.pass, twoLines);
            previous = current;
        });
    }
}

// Makes the rows in rounds: the workers format the blocks of a round while one of them
// takes the next round's share of the walk (the walk goes in order, the formatting in any),
// and the round is written in order while the next one is made. The progress hears of each
// line, and may cancel, in file order. 1 done, 0 cancelled.
// Small rounds, a block for each worker, start the writing early and keep it going: rounds
// of many large blocks left the writing thread waiting for the first and then behind.
int WriteRowsInBlocks(SegmentWalk& walk, RowWriter& model, const TPositionArray& positions,
                      const ColumnLayout& layout, bool twoLines, int rowsPerBlock, ColumnSink& sink,
                      IProgress& progress) {
    // A worker for the walk, the others for the blocks. (The formatting reads only what the
    // walk recorded in each block and the writer's settings, never what the walk moves on.)
    const std::size_t perRound = static_cast<std::size_t>(std::max(1, WorkerCount() - 1));
    std::vector<RowBlock> rounds[2] = {std::vector<RowBlock>(perRound),
                                       std::vector<RowBlock>(perRound)};
    std::vector<std::string> texts(perRound);
    bool more = true;  // the walk goes on
    // Fills the blocks of a round from the walk: how many it filled.
    const auto fill = [&](std::vector<RowBlock>& round) {
        std::size_t count = 0;
        for (; count < round.size() && more; ++count) {
            RowBlock& block = round[count];
            block.Clear();
            FillBlock(walk, model, rowsPerBlock, block);
            more = block.rows >= rowsPerBlock;
        }
        return count;
    };
    std::size_t count = fill(rounds[0]);
    for (int r = 0; count > 0; r ^= 1) {
        std::vector<RowBlock>& round = rounds[r];
        const bool walkOn = more;
        std::size_t nextCount = 0;
        RunOnWorkers(static_cast<int>(count) + (walkOn ? 1 : 0), [&](int k) {
            if (walkOn && k == 0) {
                nextCount = fill(rounds[r ^ 1]);
                return;
            }
            FormatBlock(model, positions, layout, twoLines,
                        round[static_cast<std::size_t>(k - (walkOn ? 1 : 0))]);
        });
        for (std::size_t k = 0; k < count; ++k) {
            for (const RowBlock::Step& step : round[k].steps) {
                if (step.kind == WalkStep::kLineStart) {
                    progress.SetStatus("Working on line " + std::to_string(step.value));
                    if (progress.CancelAsked()) {
                        model.LeaveCursorAt(step.lastRead);
                        return 0;
                    }
                } else if (step.kind == WalkStep::kLineEnd) {
                    progress.SetPos(step.value);
                }
            }
        }
        // The round is written (after the header) while the next is made; its blocks get
        // back emptied storage.
        for (std::size_t k = 0; k < count; ++k) std::swap(texts[k], round[k].text);
        const bool written = sink.Hand(std::span<std::string>(texts.data(), count));
        for (std::size_t k = 0; k < count; ++k) std::swap(texts[k], round[k].text);
        // A failed write stops the work; the commit reports it.
        if (!written) break;
        count = nextCount;
    }
    model.LeaveCursor();
    return 1;
}

// The survey's positions, when the rows may be made in blocks on several threads (see
// ColumnRowsGoInBlocks); null otherwise. The workers read them where they sit, compact
// ones given out whole.
const TPositionArray* PositionsForBlocks(const SurveyDoc& doc) {
    const TExportSettings& settings = doc.m_pGrid->m_export;
    const uint32_t columns = WrittenColumns(settings);
    const bool twoLines = settings.m_nSensorType == 8;
    const bool neverEmpty =
        (columns & (kColumnX | kColumnY | kColumnTime | kColumnDate | kColumnLine | kColumnMark)) ||
        (doc.m_bGeographic != 0 && !twoLines);
    const bool rawText = doc.m_nSerialExportMode == 1 || doc.m_nSerialExportMode == 2;
    if (!neverEmpty || rawText) return nullptr;
    const TPositionArray& positions = *doc.m_pPositionArray;
    const TReadingArray& readings = *doc.m_pReadingArray;
    if (positions.GetLastIndex() < 0) return nullptr;
    if (!readings.ReadsFromSeveralThreads()) return nullptr;
    bool valuesInPlace = true;
    readings.ForEachInRange(0, readings.GetLastIndex(), [&](int, const TReading& reading) {
        valuesInPlace = valuesInPlace && ValuesInPlace(reading);
    });
    if (!valuesInPlace) return nullptr;
    return positions.ReadsFromSeveralThreads() ? &positions : nullptr;
}

}  // namespace

bool ColumnRowsGoInBlocks(const SurveyDoc& doc) { return PositionsForBlocks(doc) != nullptr; }

int WriteColumnRows(SurveyDoc& doc, const ExportFormatInfo& format, const std::string& path,
                    DiurnalSearch& diurnal, ColumnSink& sink, IProgress& progress,
                    const ColumnRowsOptions& options) {
    const bool twoLines = doc.m_pGrid->m_export.m_nSensorType == 8;
    const ColumnLayout& layout = format.layout;
    progress.SetTitle(format.name + " output: " + path);
    progress.SetRange(0, 100);

    RowWriter writer(doc, diurnal, sink);
    SegmentWalk walk(doc, diurnal);
    if (options.parallel)
        if (const TPositionArray* positions = PositionsForBlocks(doc))
            return WriteRowsInBlocks(walk, writer, *positions, layout, twoLines,
                                     std::max(1, options.rowsPerBlock), sink, progress);
    WalkStep step;
    while (walk.Next(step)) {
        if (step.kind == WalkStep::kLineStart) {
            const std::string number = std::to_string(step.value);
            StartLine(layout, step.value, sink.text());
            progress.SetStatus("Working on line " + number);
            if (progress.CancelAsked()) {
                writer.LeaveCursor();
                return 0;
            }
        } else if (step.kind == WalkStep::kSegment) {
            WriteSegment(writer, step.previous, step.current, step.pass, twoLines);
        } else if (step.kind == WalkStep::kAtMark) {
            WriteAtMark(writer, step.previous, step.current, step.mark, step.pass, twoLines);
        } else {
            sink.FlushIfFull();
            progress.SetPos(step.value);
        }
    }
    writer.LeaveCursor();
    return 1;
}

}  // namespace tarvex
