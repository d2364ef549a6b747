/*
 * Opens Sarvo logs, either one file or a project made of a data log and a GPS log with the same
 * stem. Each file is classified first, and its kind travels in OpenOptions to ImportSarvoLog,
 * which reads by that kind without sniffing the file again. Data logs open as airborne documents
 * and GPS logs as map documents, while files of unknown kind are offered to the instrument
 * openers. ThisRun() holds the state shared between opens: it admits one GPS document at a time.
 */
#include "instruments/sarvo/sarvo_opener.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "instruments/quenda/logger_channel_open.h"
#include "instruments/sarvo/sarvo_log.h"
#include "model/document/import_steps.h"
#include "model/document/importer_registry.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/open/document_templates.h"
#include "model/open/logger_file_extension.h"
#include "platform/companion_file.h"
#include "platform/import_progress.h"
#include "platform/message_box.h"
#include "settings/recent_files.h"

namespace tarvex {
namespace {

int ImportSarvoLog(SurveyDoc& doc, const std::string& path, DocumentLoad& load) {
    const int kind = load.options.loggerFileKind;
    CImportSarvo reader(&doc, path, kind);
    int result = 0;
    {
        const std::unique_ptr<IProgress> progress = MakeImportProgress();
        result = reader.Load(*progress, load.refused, load.flagged);
    }
    // Taken after Load, which does the counting; before it the reader reports 0 channels.
    load.report.channelCount = reader.channelCount();
    load.report.sourceName = QuendaKindRow(kind).shortName;
    load.report.sourceName2 = QuendaKindRow(kind).longName;
    return result;
}

// The classification of a file, kept for the loader in `load`.
int ClassifyForLoad(const std::string& path, OpenOptions& load) {
    load.importer = "sarvo";
    load.loggerFileKind = CImportSarvo(path).kind();
    return load.loggerFileKind;
}

// Only one GPS log may be open at a time: it is the GPS document of the run.
OpenResult OpenGpsLog(const std::string& path, const OpenOptions& load) {
    if (ThisRun().gpsDocumentOpen) {
        ShowMessage("ONLY ALLOW ONE GPS FILE TO BE OPEN");
        return OpenResult::NothingOpened();
    }
    SurveyDoc* doc = OpenWithTemplate(TemplateKind::Map, path, load);
    // The run's GPS place is taken only once a document exists, so a failed open does not block
    // the next GPS log.
    if (doc) {
        ThisRun().gpsDocumentOpen = true;
        ThisRun().gpsDocument = doc;
    }
    return OpenResult::FromDocument(doc);
}

// Tests by opening the file for reading; the temporary stream closes it again at once.
bool Readable(const std::string& path) {
    return static_cast<bool>(std::ifstream(path, std::ios::binary));
}

// The survey day's file with that ending. The logger writes its names in capitals; a copy
// may have them in either case.
std::string DayFile(const std::string& stem, const char* ending) {
    const std::filesystem::path wanted(stem + ending);
    const std::filesystem::path found =
        FindFileIgnoringCase(wanted.parent_path(), wanted.filename().string());
    // When nothing is found the wanted name is returned, so that the caller's message can still
    // name the file.
    return found.empty() ? wanted.string() : found.string();
}

}  // namespace

OpenResult OpenSarvoProject(const std::string& path, const OpenOptions& options) {
    AddRecentFile(path);
    // Dropping the ending lets one file name the whole project: "10152A.ref" gives the stem
    // "10152A", and from it "10152A.d01" and "10152A.ref".
    const std::string stem = std::filesystem::path(path).replace_extension().string();
    const std::string dataLog = DayFile(stem, ".d01"), gpsLog = DayFile(stem, ".ref");
    SurveyDoc* last = nullptr;
    // The order matters for the result: the GPS log comes second, so its document is returned if
    // it opens, otherwise the data log's. A missing data log is passed over silently, a missing
    // GPS log is reported.
    for (const std::string& member : {dataLog, gpsLog}) {
        if (!Readable(member)) {
            if (member == gpsLog) ShowMessage("CANNOT OPEN " + member);
            continue;
        }
        OpenResult opened;
        OpenOptions load = options;
        switch (ClassifyForLoad(member, load)) {
            case kSarvoGps:
                // Continues the loop, not the switch: with Quenda lines already loaded the GPS log
                // is skipped without a message.
                if (ThisRun().quendaLinesLoaded) continue;
                opened = OpenGpsLog(member, load);
                break;
            case kSarvoNotALog:
                continue;
            case kSarvoData:
                opened = OpenResult::FromDocument(
                    OpenWithTemplate(TemplateKind::Airborne, member, load));
                break;
            default:
                // Passes the untouched options, since `load` already names the Sarvo importer. The
                // message below appears only if no instrument takes the file and it is not an
                // auxiliary one.
                opened = OpenInstrumentAsLoggerChannel(member, options);
                if (opened.notMine() && !IsAuxiliaryLoggerFile(member))
                    ShowMessage("Unknown File Type - " + member);
                break;
        }
        if (opened.doc) last = opened.doc;
    }
    return last ? OpenResult::Opened(last) : OpenResult::NothingOpened();
}

OpenResult OpenSarvoFile(const std::string& path, const OpenOptions& options) {
    if (!Readable(path)) {
        ShowMessage("CANNOT OPEN " + path);
        return OpenResult::NothingOpened();
    }
    OpenOptions load = options;
    // A file of the kind kSarvoNotALog matches no case and falls through to NotMine: "day2.log"
    // ends there, for example.
    switch (ClassifyForLoad(path, load)) {
        case kSarvoUnknown:
            // Not a log: an instrument's own file joins the logger's survey as its channels.
            return OpenInstrumentAsLoggerChannel(path, options);
        case kSarvoGps:
            return OpenGpsLog(path, load);
        case kSarvoData:
            return OpenResult::FromDocument(OpenWithTemplate(TemplateKind::Airborne, path, load));
    }
    // The logging program's own info, export and database files are no logs: another
    // opener (or the column dialog) may know them.
    return OpenResult::NotMine();
}

namespace {

// The document gets its Sarvo marks only after ReadLog succeeds; a failed read returns 0 before
// them.
int LoadSarvoLog(SurveyDoc& doc, const std::string& path, DocumentLoad& load,
                 const ImporterFn& read) {
    if (!ReadLog(doc, path, load, read, LoggerNaming::Marine, "ERROR WHILE READING SARVO FILE"))
        return 0;
    doc.m_bSarvo = 1;
    SelectEveryChannel(doc);
    doc.m_bNoSavePrompt = 1;
    return 1;
}

}  // namespace

// Serves GPS and data logs alike, because the reader chooses by the kind in the options; a mean
// position is wanted for both.
void RegisterSarvoImporter() {
    RegisterImporter({
        .key = "sarvo",
        .read = ImportSarvoLog,
        .load = LoadSarvoLog,
        .wantsMeanPosition = [](const SurveyDoc&, const OpenOptions&) { return true; },
    });
}

FileFormat SarvoFormat() {
    FileFormat f;
    f.key = "sarvo";
    f.name = "Sarvo";
    f.filters = {{.key = "sarvo-files",
                  .storedType = 9,
                  .listPlace = 900,
                  .description = "Sarvo Files (*.*)",
                  .patterns = "*.*",
                  .direct = true,
                  .failedText = "CANNOT OPEN SARVO FILE"}};
    f.cascade = {{1000, "Sarvo", {}, [] { return 9; }}};
    f.open = OpensPath(OpenSarvoFile);
    // An instrument's file name chosen as a logger file is confirmed first.
    f.confirm = [](OpenRequest& request, IOpenDispatchUi&) {
        return ConfirmLoggerFileExtension(request.path) ? Confirmed::Go : Confirmed::Declined;
    };
    f.install = RegisterSarvoImporter;
    return f;
}

// Sets no install step of its own: project members load through the "sarvo" importer, which
// SarvoFormat installs, so that format must be present too.
FileFormat SarvoProjectFormat() {
    FileFormat f;
    f.key = "sarvo-project";
    f.name = "Sarvo project";
    f.filters = {{"sarvo-project", 8, 800, "Sarvo Projects (*.ref)", "*.ref", /*direct=*/true}};
    f.open = OpensPath(OpenSarvoProject);
    f.confirm = StartChannelNamesAfresh;
    return f;
}

}  // namespace tarvex
