#include "export/column_export/column_export.h"

#include <string>

#include "export/column_export/column_header.h"
#include "export/column_export/column_rows.h"
#include "export/column_export/unplaced_readings.h"
#include "export/diurnal/base_stations.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "platform/message_box.h"
#include "platform/output_set.h"
#include "platform/progress.h"

namespace tarvex {

namespace {

// "neither Surfer nor Geosoft", or "none of A, B or C" for more formats.
std::string NoneOfTheColumnFormats() {
    const auto formats = ExportFormats().OfferedBy(kOfferedByColumnExport);
    if (formats.size() == 2) return "neither " + formats[0]->name + " nor " + formats[1]->name;
    std::string names;
    for (std::size_t k = 0; k < formats.size(); ++k)
        names += (k == 0 ? "" : k + 1 == formats.size() ? " or " : ", ") + formats[k]->name;
    return "none of " + names;
}

}  // namespace

int ExportColumnFile(SurveyDoc& doc, const std::string& path, int stored, IProgress& progress) {
    if (!doc.m_pReadingArray || !doc.m_pPositionArray || !doc.m_pLineArray || !doc.m_pGrid) {
        ShowMessage("Cannot export " + path + ": the document holds no survey.", MsgIcon::Stop);
        return 0;
    }
    if (!IsColumnFormat(stored)) {
        ShowMessage("Cannot export " + path + ": the file format " + std::to_string(stored) +
                        " is " + NoneOfTheColumnFormats() + ".",
                    MsgIcon::Stop);
        return 0;
    }
    const ExportFormatInfo& format = *ExportFormats().Find(stored);
    OutputSet run;
    const std::size_t out = run.AddOutput(path);
    if (!run.Open()) {
        ShowMessage(run.errorText(), MsgIcon::Stop);
        return 0;
    }
    // The base stations are settled first, so that a dropped diurnal column is dropped from
    // the header as well as from the rows.
    DiurnalSearch diurnal;
    PrepareBaseStations(doc, diurnal);

    ColumnHeaderRequest header;
    header.settings = doc.m_pGrid->m_export;
    header.geographic = doc.m_bGeographic != 0;
    header.prefix = format.layout.headerPrefix;
    header.rawMode = doc.m_nSerialExportMode;
    if (header.rawMode == 2)
        for (int c = 0; c < doc.m_nChannelCount && c < kMaxChannels; ++c)
            header.channelNames.emplace_back(doc.m_aChannelNames[c]);
    ColumnSink sink(run.stream(out));
    sink.text() = ColumnHeaderLine(header);
    const std::size_t headerSize = sink.text().size();

    // A cancel abandons the work: the file the user had stays.
    if (!WriteColumnRows(doc, format, path, diurnal, sink, progress)) {
        sink.Finish();
        run.Stop(RunEnd::Cancelled, Partial::Drop);
        return 0;
    }
    // A failed write is the stream's, which the commit reports.
    sink.Finish();
    // A survey that gives no row (no reading, no column chosen) leaves the file as it was.
    if (sink.written() > headerSize) run.CountRecord(out);
    if (run.Finish() != RunOutcome::Done) {
        ShowMessage(run.errorText(), MsgIcon::Stop);
        return 0;
    }
    // Written, but not every reading, or not every diurnal value: the user is told which.
    std::string notice = UnplacedReadingsNotice(doc, path);
    const std::string noDiurnal = NoDiurnalValueNotice(diurnal.missing, path);
    if (!notice.empty() && !noDiurnal.empty()) notice += "\n";
    notice += noDiurnal;
    if (!notice.empty()) ShowMessage(notice, MsgIcon::Warning);
    return 1;
}

}  // namespace tarvex
