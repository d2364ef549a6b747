/*
 * Writes resistivity line data as a text table, one row per point under a column header,
 * optionally with geographic coordinates and with LINE records between lines. Rows gather in a
 * string that is handed to the output set about every hundred points, when progress and cancelling
 * are also handled. Cancelling or a failed write stops the set with its partial output dropped,
 * and success is reported only after the set has finished.
 */
#include "export/resistivity/resv_column_file.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "export/resistivity/resv_line_data.h"
#include "model/document/survey_doc.h"
#include "model/time/time_code.h"
#include "platform/message_box.h"
#include "platform/output_set.h"
#include "platform/progress.h"
#include "platform/seconds_date_text.h"
#include "positioning/document_projection.h"

namespace tarvex {
namespace {

constexpr const char* kHeader = "X Y HEIGHT  Nfactor Ro  Raw_reading LINE MARK TIME DATE\r\n";
constexpr const char* kGeosoftHeader =
    "/ X Y HEIGHT  Nfactor Ro Raw_reading LINE MARK TIME DATE\r\n";

std::string LineRecord(int line) {
    char text[32];
    std::snprintf(text, sizeof text, "LINE %d\r\n", line);
    return text;
}

// With latLon the current projection must have been set up beforehand, as the writer does before
// its loop. Longitude goes first, in the place of X. The time shows hundredths cut off, not
// rounded: 987 ms prints as 98.
std::string PointRow(const SurveyDoc& doc, const ResvLineData& d, std::size_t j, bool latLon) {
    char text[320];
    std::string row;
    if (latLon) {
        double lon = 0, lat = 0;
        CurrentProjectionToGeo(d.x[j], d.y[j], lon, lat);
        std::snprintf(text, sizeof text, "%.8lf %.8lf ", lon, lat);
    } else {
        std::snprintf(text, sizeof text, "%.5lf %.5lf ", d.x[j], d.y[j]);
    }
    row += text;
    std::snprintf(text, sizeof text, "%.2lf %.2lf %.3lf %lf %d %d ", d.height[j], d.nFactor[j],
                  d.rho[j], d.rawValue[j], d.lineNumber[j], d.mark[j]);
    row += text;
    TDateTimeParts t;
    TimeCodeToDateTime(t, d.time[j], doc.m_nBaseYear);
    std::snprintf(text, sizeof text, "%.2d:%.2d:%.2d.%.2d %.2d/%.2d/%.2ld\r\n", t.hour, t.minute,
                  t.second, static_cast<int>(t.milliseconds / 10), t.month, t.day,
                  DateTextYear(t.fullYear));
    row += text;
    return row;
}

}  // namespace

int WriteResvColumnFile(const SurveyDoc& doc, const ResvLineData& data, const std::string& path,
                        const ResvColumnOptions& options, IProgress& progress) {
    const std::size_t n = static_cast<std::size_t>(std::max(0, data.count));
    for (std::size_t size : {data.time.size(), data.lineNumber.size(), data.receiver.size(),
                             data.rawValue.size(), data.height.size(), data.mark.size()})
        if (size < n) return 0;
    // Done before the output is opened, so a projection that can't be set up ends the export
    // without touching the file.
    if (options.latLon) {
        std::string error;
        if (!SetupCurrentProjection(error)) {
            ShowMessage(error, MsgIcon::Stop);
            return 0;
        }
    }
    OutputSet run;
    const std::size_t out = run.AddOutput(path);
    if (!run.Open()) {
        ShowMessage(run.errorText(), MsgIcon::Stop);
        return 0;
    }
    progress.SetTitle("Exporting SURFER Resivane file...");
    progress.SetRange(0, 100);
    std::string text = options.geosoft ? kGeosoftHeader : kHeader;
    // The first LINE record is written here because the loop compares each point with the one
    // before it, which point 0 lacks.
    if (options.geosoft && n > 0) text += LineRecord(data.lineNumber[0]);
    bool written = true;
    for (std::size_t j = 0; j < n && written; ++j) {
        if (options.geosoft && j > 0 &&
            (data.lineNumber[j] != data.lineNumber[j - 1] ||
             data.receiver[j] != data.receiver[j - 1]))
            text += LineRecord(data.lineNumber[j]);
        text += PointRow(doc, data, j, options.latLon);
        // True at j = 1, 101, 201 and so on. A file of one point never gets here and is written
        // wholly by the final write.
        if (j % 100 == 1) {
            progress.SetStatus("Writing line " + std::to_string(j));
            if (progress.CancelAsked()) {
                run.Stop(RunEnd::Cancelled, Partial::Drop);
                return 0;
            }
            progress.SetPos(static_cast<int>(std::min<std::size_t>(100, 100 * j / n)));
            written = run.Write(out, text);
            text.clear();
        }
    }
    // Lines that give no point leave the file the user had as it was.
    run.CountRecord(out, n);
    // Writes the rows gathered since the last flush. After a failed write in the loop, the test on
    // written comes first and prevents another attempt.
    if (!written || !run.Write(out, text)) {
        run.Stop(RunEnd::Failed, Partial::Drop, run.errorText());
        ShowMessage(run.errorText(), MsgIcon::Stop);
        return 0;
    }
    if (run.Finish() != RunOutcome::Done) {
        ShowMessage(run.errorText(), MsgIcon::Stop);
        return 0;
    }
    return 1;
}

}  // namespace tarvex
