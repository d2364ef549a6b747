/*
 * Opens Quenda NT files by the kind the classifier returns for them. OpenQuendaFile is the hub: it
 * checks that the file can be read, classifies it, then hands it to a GPS, line log, project, base
 * station, airborne or logger channel open, or turns it down with a message. GPS and line logs
 * depend on each other through the run session, since a line log loads into the GPS document that
 * is already open. The two format functions at the end bind these openers to the file filters.
 */
#include "instruments/quenda/quenda_opener.h"

#include <cstdio>

#include "instruments/quenda/logger_channel_open.h"
#include "instruments/quenda/quenda_file_classifier.h"
#include "instruments/quenda/quenda_file_kinds.h"
#include "instruments/quenda/quenda_log_reader.h"
#include "model/document/document_registry.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/open/document_templates.h"
#include "model/open/logger_file_extension.h"
#include "platform/message_box.h"
#include "positioning/gps_parsing/parse_gps_line.h"
#include "settings/recent_files.h"

namespace tarvex {

// Looks the document up afresh on each call instead of relying on the pointer in the run session.
// When none is found it also clears the session's flag and pointer, so they cannot go on naming a
// document that is gone.
SurveyDoc* QuendaGpsDocument() {
    SurveyDoc* gps = FindGpsDocument();
    if (!gps) {
        ThisRun().gpsDocumentOpen = false;
        ThisRun().gpsDocument = nullptr;
    }
    return gps;
}

// Works on a copy, so the caller's options stay as they were; the kind already found goes along
// with the importer's key.
OpenOptions QuendaLoad(const OpenOptions& options, int kind) {
    OpenOptions load = options;
    load.importer = "quenda";
    load.loggerFileKind = kind;
    return load;
}

OpenResult OpenQuendaGpsLog(const std::string& path, const OpenOptions& options) {
    if (QuendaGpsDocument()) {
        ShowMessage("ONLY ALLOW ONE GPS FILE TO BE OPEN");
        return OpenResult::NothingOpened();
    }
    SurveyDoc* doc = OpenWithTemplate(TemplateKind::Map, path, QuendaLoad(options, kQuendaGps));
    if (!doc) return OpenResult::NothingOpened();
    // The session is told only after the open gave a document, so a failed open leaves both fields
    // as they were.
    ThisRun().gpsDocumentOpen = true;
    ThisRun().gpsDocument = doc;
    return OpenResult::Opened(doc);
}

// The line log cuts the GPS document's positions into lines; the document keeps its own
// file name.
OpenResult OpenQuendaLineLog(const std::string& path, const OpenOptions& options) {
    SurveyDoc* gps = QuendaGpsDocument();
    if (!gps) {
        ShowMessage("OPEN GPS FILE FIRST BEFORE LINE NUMBER FILE");
        return OpenResult::NothingOpened();
    }
    if (ThisRun().quendaLinesLoaded) {
        ShowMessage("ONLY ALLOW ONE LINE FILE TO BE OPEN");
        return OpenResult::NothingOpened();
    }
    AddRecentFile(path);
    // A copy, because OpenDocument is given the line log's path on this same document. It is put
    // back before the result is checked, so a failed load keeps the GPS log's path too.
    const std::string source = gps->m_strSourcePath;
    gps->m_nFileKind = kQuendaLine;
    DocumentLoad load(QuendaLoad(options, kQuendaLine));
    const bool loaded = gps->OpenDocument(path, load);
    gps->m_strSourcePath = source;
    if (!loaded) return OpenResult::NothingOpened();
    // Set only after a successful load, so a line log that failed can be tried again, while a
    // second one after a success is refused above.
    ThisRun().quendaLinesLoaded = true;
    if (gps->m_pGrid) gps->m_pGrid->UpdateBounds();
    gps->Ui().RecalcMapViews();
    return OpenResult::Opened(gps);
}

Confirmed ConfirmQuendaOpen(const OpenRequest& request,
                            const std::function<int(const std::string&)>& askExtension) {
    // Generic GPS data may have any name, and a re-open asks nothing.
    if (request.lineKey == kQuendaGpsLine || !request.recordLine) return Confirmed::Go;
    // Any nonzero answer goes on; 0 declines the open.
    return askExtension(request.path) ? Confirmed::Go : Confirmed::Declined;
}

OpenResult OpenQuendaFile(const std::string& path, bool genericGps, const OpenOptions& options) {
    ResetGpsPatternChoice();
    // Opened only to see that it can be read, so an unreadable path ends here, before any document
    // or session state is touched.
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        std::fclose(file);
    } else {
        ShowMessage("CANNOT OPEN " + path);
        return OpenResult::NothingOpened();
    }
    const int kind = ClassifyQuendaFile(path, 1, genericGps);
    switch (kind) {
        case kQuendaUnknown:
            return OpenInstrumentAsLoggerChannel(path, options);
        case kQuendaGps:
            return OpenQuendaGpsLog(path, options);
        case kQuendaLine:
            return OpenQuendaLineLog(path, options);
        case kQuendaSurvey:
            if (QuendaGpsDocument()) {
                ShowMessage("ONLY ALLOW ONE SURVEY OR GPS FILE TO BE OPEN AT A TIME");
                return OpenResult::NothingOpened();
            }
            // Comes after the refusal above, so a project that is turned down leaves the counters
            // alone.
            ThisRun().kindNameCounters.fill(0);
            return OpenQuendaProject(path, options);
        case kQuendaLogInfo:
        case kQuendaT410:
        case kQuendaT430Dump:
        case kQuendaMarineMag:
        case kQuendaMag:
            ShowMessage("CANNOT OPEN QUENDA NT LOG FILE - FILE IGNORED");
            return OpenResult::NothingOpened();
        case kQuendaBase:
            return OpenResult::FromDocument(
                OpenWithTemplate(TemplateKind::BaseStation, path, QuendaLoad(options, kind)));
        default:
            // Kinds with a case of their own never get here. Of the rest, 0 to kLoggerFileKinds -
            // 1 open as airborne data; -1 or kLoggerFileKinds itself is refused.
            if (kind < 0 || kind >= kLoggerFileKinds) {
                ShowMessage("CANNOT OPEN QUENDA NT LOG FILE - FILE IGNORED");
                return OpenResult::NothingOpened();
            }
            return OpenResult::FromDocument(
                OpenWithTemplate(TemplateKind::Airborne, path, QuendaLoad(options, kind)));
    }
}

FileFormat QuendaFormat() {
    FileFormat f;
    f.key = "quenda";
    f.name = "Quenda NT";
    f.filters = {{.key = "quenda-files",
                  .storedType = 5,
                  .listPlace = 500,
                  .description = "Quenda NT Files (*.*)",
                  .patterns = "*.*",
                  .direct = true,
                  .declinedText = "UNKNOWN AIRBORNE FILE TYPE"},
                 // Remembered as the Quenda NT files line.
                 {.key = kQuendaGpsLine,
                  .storedType = 16,
                  .listPlace = 1600,
                  .description = "Quenda NT Generic GPS data (*.*)",
                  .patterns = "*.*",
                  .direct = true,
                  .declinedText = "UNKNOWN AIRBORNE FILE TYPE",
                  .recordedType = 5}};
    // The 5 matches the storedType of the quenda-files filter, which is also the recordedType of
    // the generic GPS one.
    f.cascade = {{1100, "Quenda NT", {}, [] { return 5; }}};
    // Both filters share this opener; only the line key tells generic GPS data apart, and the
    // classifier receives that as a flag.
    f.open = [](const OpenRequest& request) {
        return OpenQuendaFile(request.path, request.lineKey == kQuendaGpsLine, request.options);
    };
    f.confirm = [](OpenRequest& request, IOpenDispatchUi&) {
        return ConfirmQuendaOpen(request, ConfirmLoggerFileExtension);
    };
    f.install = RegisterQuendaLogImporter;
    return f;
}

FileFormat QuendaProjectFormat() {
    FileFormat f;
    f.key = "quenda-project";
    f.name = "Quenda NT project";
    f.filters = {{"quenda-project", 4, 400, "Quenda NT Projects (*.Survey)", "*.Survey;*.survey",
                  /*direct=*/true}};
    // The filter already settles what the file is, so the path goes to the project opener without
    // being classified.
    f.open = OpensPath(OpenQuendaProject);
    f.confirm = StartChannelNamesAfresh;
    return f;
}

}  // namespace tarvex
