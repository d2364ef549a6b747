/*
 * Prints the readings of a column-import document as text rows. ExportPositions opens the output,
 * writes the name header and ends the run according to what WritePositionRows returns.
 * WritePositionRows goes through lines and positions from the highest index down, and
 * PositionRowWriter prints the readings of one position, also from the highest index down. The
 * column switches come from the grid's channel export settings, which must be filled together with
 * the name list so that header and rows agree.
 */
#include "export/channels/position_export.h"

#include <filesystem>

#include "export/channels/channel_text.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "model/time/time_code.h"
#include "platform/message_box.h"
#include "platform/output_set.h"
#include "platform/progress.h"
#include "platform/seconds_date_text.h"

namespace tarvex {
namespace {

class PositionRowWriter {
public:
    // Dereferences the position array, the reading array and the grid, so all three must exist;
    // WritePositionRows tests them before it builds the writer.
    PositionRowWriter(SurveyDoc& doc, std::FILE* out)
        : m_doc(doc),
          m_out(out),
          m_positions(*doc.m_pPositionArray),
          m_readings(*doc.m_pReadingArray),
          m_settings(doc.m_pGrid->m_channelExport) {}

    // The readings of position p spread towards q (q == p: all at p).
    void WriteRows(int p, int q, bool interpolate) {
        if (m_positions.IsDeleted(p)) return;
        const int r = m_positions.GetReadingIndex(p), n = m_positions.GetReadingCount(p);
        if (r < 0 || n <= 0) return;
        const double scale = m_doc.m_dCoordScale;
        const char* coordinate = m_doc.m_bGeographic ? " %11.6lf" : " %11.3lf";
        const int lastChannel = m_doc.m_nChannelCount - 1;
        for (int k = 0; k < n; ++k) {
            // When spreading, the first reading lies at p and the last at q: 5 readings get 0,
            // 0.25, 0.5, 0.75 and 1. A single reading takes the other formula, which gives 0 and
            // avoids dividing by n - 1 = 0. With q equal to p the fraction has no effect.
            const double f = interpolate && n > 1 ? static_cast<double>(k) / (n - 1)
                                                  : static_cast<double>(k) / n;
            // The reading index of a position is its highest reading when spreading and its lowest
            // otherwise. For r = 10 and n = 3 the rows are 10, 9, 8 when spreading and 12, 11, 10
            // when not.
            const int reading = interpolate ? r - k : r + n - 1 - k;
            // An index outside the reading array costs only its own row; the other readings of the
            // position are still written.
            if (reading < 0 || reading > m_readings.GetLastIndex()) continue;
            const double x = m_positions.GetX(p) + f * (m_positions.GetX(q) - m_positions.GetX(p));
            const double y = m_positions.GetY(p) + f * (m_positions.GetY(q) - m_positions.GetY(p));
            const double h = m_positions.GetAltitude(p) +
                             f * (m_positions.GetAltitude(q) - m_positions.GetAltitude(p));
            std::string row;
            // Positions are interpolated in stored units and divided by the coordinate scale only
            // for printing. The height carries no such scale.
            if (m_settings.m_bExportX) Appendf(row, coordinate, x / scale);
            if (m_settings.m_bExportY) Appendf(row, coordinate, y / scale);
            if (m_settings.m_bExportHeight) Appendf(row, " %10.3lf", h);
            if (m_settings.m_bExportLine) Appendf(row, " %11d", m_positions.GetLine(p));
            if (m_settings.m_bExportStation)
                Appendf(row, " %11d", static_cast<int>(m_readings.GetValue(reading, lastChannel)));
            // Channel values are stored times 1000, so 51234567 prints as 51234.567. The last
            // channel is left out because it is the station number, printed above as a whole
            // number.
            for (int c = 0; c < lastChannel; ++c)
                if (IsChannelExported(m_doc, c))
                    Appendf(row, " %11.3lf", m_readings.GetValue(reading, c) / 1000.0);
            TDateTimeParts parts;
            // The clock bias is added before the conversion, so it can also carry a reading into
            // another day and change the printed date.
            TimeCodeToDateTime(parts, m_readings.GetTime(reading) + m_readings.m_dClockBias,
                               m_doc.m_nBaseYear);
            if (m_settings.m_bExportTime)
                Appendf(row, " %.2d:%.2d:%.2d.%.3d", parts.hour, parts.minute, parts.second,
                        parts.milliseconds);
            if (m_settings.m_bExportDate)
                Appendf(row, "   %.2d/%.2d/%.2ld", parts.month, parts.day,
                        DateTextYear(parts.fullYear));
            row += "\r\n";
            std::fputs(row.c_str(), m_out);
            ++m_rows;
        }
    }
    long rows() const { return m_rows; }

private:
    long m_rows = 0;
    SurveyDoc& m_doc;
    std::FILE* m_out;
    const TPositionArray& m_positions;
    const TReadingArray& m_readings;
    const TChannelExportSettings& m_settings;
};

}  // namespace

int WritePositionRows(SurveyDoc& doc, int format, std::FILE* out, const std::string& path,
                      IProgress& progress, long* rows) {
    // Set before the first return, so the caller has a valid count even when an array is missing
    // and the function reports 1 with nothing written.
    if (rows) *rows = 0;
    if (!doc.m_pPositionArray || !doc.m_pReadingArray || !doc.m_pLineArray || !doc.m_pGrid)
        return 1;
    const ExportFormatInfo& written = ExportFormatOrText(format);
    progress.SetTitle(written.name + " output: " + path);
    progress.SetRange(0, 100);
    progress.SetStatus("Working on line ");
    TGrid& grid = *doc.m_pGrid;
    TLineArray& lines = *doc.m_pLineArray;
    // The imports whose positions mark where their readings start ("Line #" files with U/L
    // marks, profilers) say so through the grid.
    const bool interpolate = grid.HasSpreadReadings();
    PositionRowWriter writer(doc, out);
    const int first = grid.GetFirstLine(), last = grid.GetLastLine();
    const int count = last - first + 1;
    for (int l = last; l >= first; --l) {
        if (lines.IsDeleted(l)) continue;
        const int number = lines.GetLineNumber(l);
        progress.SetStatus("Working on line " + std::to_string(number));
        // Asked once per line and before its LINE record, so a cancel here leaves only completed
        // lines in the file.
        if (progress.CancelAsked()) {
            if (rows) *rows = writer.rows();
            return 0;
        }
        if (written.layout.lineRecords) std::fprintf(out, "LINE %d\r\n", number);
        const int a = lines.GetFirstIndex(l), b = lines.GetLastIndex(l);
        if (!interpolate) {
            for (int j = b; j >= a; --j) writer.WriteRows(j, j, false);
        } else {
            // Each position is paired with the next lower one. For indices 0 to 3 the calls are
            // (3,2), (2,1) and (1,0); position 0 serves only as an end point, and a line with one
            // position gives no rows.
            int p = b;
            for (int j = b; j >= a + 1; --j) {
                writer.WriteRows(p, j - 1, true);
                p = j - 1;
            }
        }
        if (count > 0) progress.SetPos(100 * (last - l + 1) / count);
    }
    if (rows) *rows = writer.rows();
    // A cancel pressed while the last line was written (a survey of one long line) is a
    // cancel too, not a finished export.
    if (progress.CancelAsked()) return 0;
    progress.SetPos(100);
    return 1;
}

int ExportPositions(SurveyDoc& doc, int format, const std::string& path, IProgress& progress) {
    OutputSet run;
    const std::size_t out = run.AddOutput(path);
    if (!run.Open()) {
        ShowMessage(run.errorText(), MsgIcon::Stop);
        return 0;
    }
    if (doc.m_pGrid)
        WriteNameHeader(format, run.stream(out), doc.m_pGrid->m_channelExport.m_aNames);
    long rows = 0;
    const bool finished =
        WritePositionRows(doc, format, run.stream(out), path, progress, &rows) == 1;
    // Zero rows are not tested here; the run is given the count before it is ended, and its
    // outcome decides what is reported.
    run.CountRecord(out, static_cast<std::size_t>(rows));
    // A cancel keeps the rows written beside an earlier export, never over it.
    const RunOutcome outcome =
        finished ? run.Finish()
                 : run.Stop(RunEnd::Cancelled, Partial::Keep, "The export was cancelled.");
    // Every outcome but Done shows the run's text and returns 0, with the stop icon kept for a
    // failure.
    if (outcome == RunOutcome::Done) return 1;
    ShowMessage(run.errorText(), outcome == RunOutcome::Failed ? MsgIcon::Stop : MsgIcon::Warning);
    return 0;
}

}  // namespace tarvex
