/*
 * Wraps the column-file reader: document flags are set before the read, and the result is tied
 * into the run after it. Load choices 0 and 1 bring positions and look up the run's GPS document.
 * Choice 2 may instead pass its line marks on, through a temporary file that the GPS document
 * opens as a line log. The run session carries the state between loads, so the order in which
 * files are opened matters.
 */
#include "import/surfer/column_file_load.h"

#include <unistd.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "model/document/document_registry.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "platform/message_box.h"
#include "platform/temp_file.h"

namespace tarvex {
namespace {

// The logger log importer reads the line log; the column file's own importer comes back after.
constexpr char kLineLogImporter[] = "quenda";
constexpr int kLineLogFileKind = 5;

// The START/STOP marks of the column file become the line log of the GPS document.
void LoadLineLogIntoGpsDocument(const OpenOptions& open,
                                const std::vector<std::string>& lineTexts) {
    TempFile lineLog = TempFile::Create("tvxbabel", TempFile::Lifetime::RemoveOnDestroy);
    if (!lineLog.ok()) return;
    std::string text;
    for (const std::string& line : lineTexts) text += line + "\r\n";
    // A short write counts as a failure, so a cut line log is not loaded.
    bool written =
        ::write(lineLog.fd(), text.data(), text.size()) == static_cast<ssize_t>(text.size());
    lineLog.Close();
    if (!written) return;
    SurveyDoc* gps = FindGpsDocument();
    if (!gps) return;
    DocumentLoad lineLoad(open);
    lineLoad.options.loggerFileKind = kLineLogFileKind;
    lineLoad.options.importer = kLineLogImporter;
    // The options were copied from the column file's open and may still hold its
    // ColumnImportChoice, which is not meant for the line log's importer.
    lineLoad.options.format.reset();
    gps->m_nFileKind = kLineLogFileKind;
    const std::string gpsSource = gps->m_strSourcePath;
    gps->OpenDocument(lineLog.path(), lineLoad);
    gps->m_strSourcePath = gpsSource;  // the line log is gone once this returns
    if (gps->m_pGrid) gps->m_pGrid->UpdateBounds();
    gps->Ui().RecalcMapViews();
}

}  // namespace

int LoadColumnFile(SurveyDoc& doc, const std::string& path, DocumentLoad& load,
                   const ImporterFn& read) {
    const ColumnImportChoice* chosen = FormatOptions<ColumnImportChoice>(load.options);
    // Without a choice the defaults apply: load choice 0, lines used, X and Y not taken as
    // longitude and latitude.
    const ColumnImportChoice choice = chosen ? *chosen : ColumnImportChoice();
    doc.CloseOpenFile();
    doc.m_bNoSavePrompt = 1;
    if (choice.loadChoice <= 1) {
        load.options.geographic = true;
        load.options.gpsTrack = true;
        doc.m_bGeographic = 1;
        if (!choice.xyAreLonLat) doc.m_bGpsCorrected = 1;
    }
    std::snprintf(doc.m_szSourceName2, kChannelNameSize, "%s", "SurferImport");
    doc.m_nFileKind = 0;
    if (!read(doc, path, load)) {
        ShowMessage(
            "There were errors reading SURFER file. \nPlease check file format and try "
            "again",
            MsgIcon::Stop);
        return 0;
    }
    if (choice.loadChoice <= 1) {
        ThisRun().gpsDocumentOpen = true;
        SurveyDoc* gps = FindGpsDocument();
        ThisRun().gpsDocument = gps;
        if (gps) gps->m_nFileKind = 1;
        doc.m_bNamedChannels = 1;
        if (gps == &doc) {
            if (choice.useLines) {
                ThisRun().kindNameCounters[1] += 3;
                // A later data-only load tests this flag and then does not hand over its own line
                // marks.
                ThisRun().quendaLinesLoaded = true;
                return 1;
            }
            ThisRun().kindNameCounters[1] += 2;
        }
    }
    // Taken after the read, because the importer fills the report while reading.
    const std::vector<std::string> lineTexts = load.report.lineTexts;
    if (ThisRun().quendaLinesLoaded || !choice.useLines || lineTexts.empty() ||
        choice.loadChoice != 2)
        return 1;
    // The column data is already in the document, so the result is 1 whatever becomes of the line
    // log.
    LoadLineLogIntoGpsDocument(load.options, lineTexts);
    return 1;
}

}  // namespace tarvex
