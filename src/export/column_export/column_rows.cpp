#include "export/column_export/column_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "settings/settings.h"
#include "export/column_export/column_fields.h"
#include "export/column_export/column_header.h"
#include "export/column_export/deleted_value_marker.h"
#include "export/column_export/gradient.h"
#include "export/column_export/raw_serial_text.h"
#include "instruments/station/station_line_writer.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "model/time/time_code.h"
#include "platform/atomic_file.h"
#include "platform/progress.h"

namespace tarvex {

bool ColumnSink::Flush() {
    if (!m_text.empty() && !m_file.Write(m_text)) m_failed = true;
    m_text.clear();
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
    const TSensor* inPlace = first >= 0 && first + count - 1 <= pool->GetLastIndex()
                                 ? pool->RangeInPlace(first, count)
                                 : nullptr;
    for (int c = 0; c < count; ++c) {
        v.value[c] = inPlace ? inPlace[c].GetValue() : reading.GetValue(c);
        v.flag[c] = inPlace ? inPlace[c].GetFlag() : reading.GetValueFlag(c);
    }
    return v;
}

// Builds the rows of one export; the settings are taken once, at the start.
class RowWriter {
public:
    RowWriter(SurveyDoc& doc, DiurnalSearch& diurnal, ColumnSink& sink)
        : m_readings(*doc.m_pReadingArray),
          m_diurnal(diurnal),
          m_sink(sink),
          m_settings(doc.m_pGrid->m_export),
          m_columns(EffectiveColumns(m_settings)),
          m_direction(ExportDirection(m_settings.m_nForwardDirection)),
          m_marker(DeletedValueMarker(AppSettings())),
          m_spread(doc.m_pGrid->HasSpreadReadings()),
          m_geographic(doc.m_bGeographic != 0),
          m_scale(doc.m_dCoordScale),
          m_baseYear(doc.m_nBaseYear),
          m_rawMode(doc.m_nSerialExportMode),
          m_channels(ChannelCountOf(doc)) {
        const int layout = m_settings.m_nSensorType;
        // A layout without a name for a column writes no such column, as in the header.
        for (ExportColumnBit bit : {kColumnReading1, kColumnReading2, kColumnGradient,
                                    kColumnDiurnal1, kColumnDiurnal2})
            if (LayoutColumnName(layout, bit).empty()) m_columns &= ~static_cast<uint32_t>(bit);
        if (m_rawMode == 1) m_raw.Open(doc.m_strSerialTempFile);
    }

    // Layouts 0-7: every reading of the segment once, both sensors in one row.
    void SegmentRows(const TPosition& previous, const TPosition& current);
    // Layout 8: the two sensors cover two lines; each pass writes one sensor's line, offset
    // to its side of the walk by half the sensor separation.
    void TwoLineRows(const TPosition& previous, const TPosition& current, int pass);
    // The readings array's cursor where reading them one by one would have left it.
    void LeaveCursor() const {
        if (m_lastRead >= 0) m_readings.GetAt(m_lastRead);
    }

private:
    struct Place {
        double x, y, height;
    };
    // Where reading i of n sits: spread between the two positions, or at the closing one.
    Place PlaceOf(const TPosition& previous, const TPosition& current, int i, int n) const;
    // One row for each reading the segment carries, oldest first: fill(row, reading, place)
    // writes the columns before the time; the segment ends at the first row left empty.
    template <class FillRow>
    void ReadingRows(const TPosition& previous, const TPosition& current, FillRow fill);
    bool Has(uint32_t bit) const { return (m_columns & bit) != 0; }
    void Coordinates(ColumnRow& row, double x, double y);
    void Value(ColumnRow& row, const TReading& reading, int channel);
    void Value(ColumnRow& row, const RowValues& values, int channel);
    double BaseValue(double time);
    void Diurnal(ColumnRow& row, const RowValues& values, int channel, double base);
    // Time, date, line and mark, then (when anything was written) the raw part and CR LF.
    // False when the row stayed empty: the segment ends there.
    bool Finish(ColumnRow& row, const TReading& reading, const TPosition& previous,
                const TPosition& current);

    const TReadingArray& m_readings;
    DiurnalSearch& m_diurnal;
    ColumnSink& m_sink;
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

double RowWriter::BaseValue(double time) {
    double base = 0;
    if (m_diurnal.valid) m_diurnal.valid = BaseStationValueAt(m_diurnal, time, base);
    return m_diurnal.valid ? base : 0.0;
}

void RowWriter::Diurnal(ColumnRow& row, const RowValues& values, int channel, double base) {
    if (values.flag[channel])
        row.out += m_marker;
    else
        AppendFixedColumn(row, (values.value[channel] - base) / 1000.0 - m_diurnal.baseBias, 12,
                          3);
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
        AppendIntColumn(row, m_spread ? std::min(previous.GetMark(), current.GetMark())
                                      : current.GetMark(),
                        12);
    if (row.Empty()) return false;
    if (m_rawMode == 1 && m_raw.IsOpen()) {
        row.out += ' ';
        row.out += m_raw.TextAt(reading.GetRawOffset());
    } else if (m_rawMode == 2) {
        for (int c = 0; c < m_channels; ++c) Value(row, reading, c);
    }
    row.out += "\r\n";
    m_sink.FlushIfFull();
    return true;
}

template <class FillRow>
void RowWriter::ReadingRows(const TPosition& previous, const TPosition& current, FillRow fill) {
    const int n = current.GetReadingCount();
    const int r = current.GetReadingIndex();
    if (r < 0 || n <= 0) return;
    // The segment's readings are read where they sit when the array holds them in memory.
    const int from = std::max(0, r - n + 1);
    const int to = std::min(r, m_readings.GetLastIndex());
    const TReading* inPlace = from <= to ? m_readings.RangeInPlace(from, to - from + 1) : nullptr;
    for (int i = 0; i < n; ++i) {
        const int index = r - n + 1 + i;
        if (index < from || index > to) continue;
        const TReading reading = inPlace ? inPlace[index - from] : m_readings.GetAt(index);
        m_lastRead = index;
        const Place at = PlaceOf(previous, current, i, n);
        ColumnRow row(m_sink.text());
        fill(row, reading, ValuesOf(reading), at);
        if (!Finish(row, reading, previous, current)) return;
    }
}

void RowWriter::SegmentRows(const TPosition& previous, const TPosition& current) {
    const bool against = RunsAgainstExportDirection(previous.GetX(), previous.GetY(),
                                                    current.GetX(), current.GetY(), m_direction);
    const int layout = m_settings.m_nSensorType;
    ReadingRows(previous, current, [&](ColumnRow& row, const TReading& reading,
                                       const RowValues& values, const Place& at) {
        Coordinates(row, at.x / m_scale, at.y / m_scale);
        if (m_geographic) AppendFixedColumn(row, at.height, 12, 3);
        if (Has(kColumnReading1)) Value(row, values, 0);
        if (Has(kColumnReading2)) Value(row, values, 1);
        if (Has(kColumnGradient)) {
            if (values.flag[0] || values.flag[1])
                row.out += m_marker;
            else
                AppendFixedColumn(row,
                                  LayoutGradient(layout, values.value[0] / 1000.0,
                                                 values.value[1] / 1000.0,
                                                 m_settings.m_dBiasField,
                                                 m_settings.m_dSensorSeparation, against),
                                  12, 3);
        }
        if (Has(kColumnDiurnal1) || Has(kColumnDiurnal2)) {
            const double base = BaseValue(reading.GetTime());
            if (Has(kColumnDiurnal1)) Diurnal(row, values, 0, base);
            if (Has(kColumnDiurnal2)) Diurnal(row, values, 1, base);
        }
    });
}

void RowWriter::TwoLineRows(const TPosition& previous, const TPosition& current, int pass) {
    const double dx = (current.GetX() - previous.GetX()) / m_scale;
    const double dy = (current.GetY() - previous.GetY()) / m_scale;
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
    ReadingRows(previous, current, [&](ColumnRow& row, const TReading& reading,
                                       const RowValues& values, const Place& at) {
        Coordinates(row, at.x / m_scale + side * offsetX, at.y / m_scale + side * offsetY);
        if (Has(kColumnReading1)) Value(row, values, channel);
        if (Has(kColumnDiurnal1) || Has(kColumnDiurnal2)) {
            const double base = BaseValue(reading.GetTime());
            if (Has(kColumnDiurnal1)) Diurnal(row, values, channel, base);
        }
    });
}

}  // namespace

int WriteColumnRows(SurveyDoc& doc, bool surfer, const std::string& path, DiurnalSearch& diurnal,
                    ColumnSink& sink, IProgress& progress) {
    TGrid& grid = *doc.m_pGrid;
    TLineArray& lines = *doc.m_pLineArray;
    const TPositionArray& positions = *doc.m_pPositionArray;
    const bool twoLines = grid.m_export.m_nSensorType == 8;
    const int passes = twoLines ? 2 : 1;
    const bool spread = grid.HasSpreadReadings();
    progress.SetTitle((surfer ? "Surfer output: " : "Geosoft output: ") + path);
    progress.SetRange(0, 100);

    RowWriter writer(doc, diurnal, sink);
    const int firstLine = grid.GetFirstLine();
    const int lastLine = std::min(grid.GetLastLine(), lines.GetLastIndex());
    const long lineCount = std::max(1, grid.GetLastLine() - firstLine + 1);
    for (int pass = 0; pass < passes; ++pass) {
        if (!diurnal.list.empty()) diurnal.StartPass();
        long counted = 0;
        for (int l = std::max(0, firstLine); l <= lastLine; ++l) {
            ++counted;
            if (lines.IsDeleted(l)) continue;
            const int first = std::max(0, lines.GetFirstIndex(l));
            const int last = std::min(lines.GetLastIndex(l), positions.GetLastIndex());
            if (first > last) continue;
            TPosition previous = positions.GetAt(first);
            if (!spread) {
                // A point as far before the first position as the second lies after it, so
                // the first segment has a direction; a line of one position has none.
                const TPosition second = first < last ? positions.GetAt(first + 1) : previous;
                previous.SetX(2 * previous.GetX() - second.GetX());
                previous.SetY(2 * previous.GetY() - second.GetY());
            }
            const std::string number = std::to_string(previous.GetLine());
            if (!surfer) sink.text() += "LINE " + number + "\r\n";
            progress.SetStatus("Working on line " + number);
            if (progress.CancelAsked()) {
                writer.LeaveCursor();
                return 0;
            }
            for (int p = spread ? first + 1 : first; p <= last; ++p) {
                const TPosition current = positions.GetAt(p);
                if (current.IsDeleted()) continue;
                if (twoLines)
                    writer.TwoLineRows(previous, current, pass);
                else
                    writer.SegmentRows(previous, current);
                previous = current;
            }
            sink.FlushIfFull();
            progress.SetPos(static_cast<int>((lineCount * pass + counted) * 100 / (lineCount * passes)));
        }
    }
    writer.LeaveCursor();
    return 1;
}

}  // namespace tarvex
