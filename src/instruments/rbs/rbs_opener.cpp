/*
 * Reads an RBS log once into memory, asks for the role and the time choice, then fills one
 * document or two from that same log. The log lives on the stack of OpenRbsFile and is not handed
 * along the load: the importer registered as "rbs" finds it through the pointer RbsOpenLog(). What
 * differs between the loads travels in the log too, so the time shift and m_nFillMode must be set
 * before OpenWithTemplate is called: mode 0 fills channels, mode 1 positions.
 */
#include "instruments/rbs/rbs_opener.h"

#include <memory>

#include "instruments/rbs/rbs_log.h"
#include "instruments/rbs/rbs_time_zones.h"
#include "model/document/document_registry.h"
#include "model/document/importer_registry.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/open/document_templates.h"
#include "platform/import_progress.h"
#include "platform/message_box.h"
#include "settings/instrument_file_settings.h"
#include "settings/processing_settings.h"

namespace tarvex {
namespace {

// Names the log for the loader while it lives, whatever way the open ends.
class OpenLogScope {
public:
    explicit OpenLogScope(CRbsLog& log) { RbsOpenLog() = &log; }
    ~OpenLogScope() { RbsOpenLog() = nullptr; }
    OpenLogScope(const OpenLogScope&) = delete;
    OpenLogScope& operator=(const OpenLogScope&) = delete;
};

// The path goes unnamed because the data is already in memory; with no log open there is nothing
// to fill and the result is 0.
int ImportRbsLog(SurveyDoc& doc, const std::string&, DocumentLoad& load) {
    CRbsLog* log = RbsOpenLog();
    if (!log) return 0;
    // The opener read the log before any load: its left-out lines are this load's to tell,
    // and the first load of the log takes them (a rover's log loads twice).
    load.refused.Add(log->m_refused);
    log->m_refused.Clear();
    doc.m_bRemoteBaseStation = 1;
    if (log->m_nFillMode == 1) {
        load.report.rbsMode = 1;
        return log->FillPositions(doc);
    }
    load.report.rbsMode = 0;
    return log->FillChannels(doc);
}

int LoadRbsLog(SurveyDoc& doc, const std::string& path, DocumentLoad& load,
               const ImporterFn& read) {
    doc.CloseOpenFile();  // the log was read by the opener
    // This has to run before the test below, because the importer sets report.rbsMode from the
    // log's fill mode.
    read(doc, path, load);
    // A rover's positions become the GPS document of the run.
    if (load.report.rbsMode == 1) {
        doc.m_bNoSavePrompt = 1;
        load.options.geographic = true;
        load.options.gpsTrack = true;
        doc.m_bGeographic = 1;
        ThisRun().gpsDocumentOpen = true;
        ThisRun().gpsDocument = FindGpsDocument();
        doc.m_bNamedChannels = 1;
        if (ThisRun().gpsDocument) ThisRun().gpsDocument->m_nFileKind = 1;
    }
    return 1;
}

void RegisterRbsImporter() {
    RegisterImporter({
        .key = "rbs",
        .read = ImportRbsLog,
        .load = LoadRbsLog,
    });
}

}  // namespace

// The static is built on the first call, so a dialog can be installed through the reference at any
// point of start-up.
RbsImportQuestion& RbsImportDialog() {
    static RbsImportQuestion question;
    return question;
}

RbsTimeChoice& RbsLastTimeChoice() {
    static RbsTimeChoice choice;
    return choice;
}

CRbsLog*& RbsOpenLog() {
    static CRbsLog* log = nullptr;
    return log;
}

OpenResult OpenRbsFile(const std::string& path, const OpenOptions& options) {
    CRbsLog log;
    // Declared after the log, so it is destroyed first and the shared pointer is null again before
    // the log goes away.
    OpenLogScope scope(log);
    bool cancelled = false;
    int loaded = 0;
    {
        // The inner block ends the progress display before any of the message boxes or the import
        // dialog below appears.
        const std::unique_ptr<IProgress> progress = MakeImportProgress();
        loaded = log.LoadFile(path, cancelled, *progress);
    }
    if (!loaded) {
        // A cancelled read ends without a message; the user already knows why nothing opened.
        if (cancelled) return OpenResult::Cancelled();
        ShowMessage("Error reading RBS data!", MsgIcon::Stop);
        return OpenResult::NothingOpened();
    }
    if (log.m_aMag.empty()) {
        // No load follows: what the read left out is told as a load would tell it.
        DocumentLoad read(options);
        read.refused.Add(log.m_refused);
        TellRefused(path, read);
        ShowMessage(
            "There was no data found in RBS file.\nPlease check data file and Tarvex installation!",
            MsgIcon::Stop);
        return OpenResult::NothingOpened();
    }

    InstrumentFileSettings& instrumentFiles = AppInstrumentFileSettings();
    ProcessingSettings& processing = AppProcessingSettings();
    // Role, shift and zone are preset from the settings, but the error repair comes from the log
    // just read.
    RbsImportChoice choice{instrumentFiles.m_nRbsRole, instrumentFiles.m_bRbsAdjustTime,
                           instrumentFiles.m_nRbsTimeZone, log.m_bCorrectErrors};
    // Cancel returns before any setting is written, so the stored role and zone stay as they were.
    if (RbsImportDialog() && !RbsImportDialog()(log, choice)) return OpenResult::Cancelled();
    log.m_bRover = choice.role == 1 ? 1 : 0;
    log.m_bCorrectErrors = choice.correctErrors;
    instrumentFiles.m_nRbsRole = choice.role;
    instrumentFiles.m_bRbsAdjustTime = choice.adjustTime;
    instrumentFiles.m_nRbsTimeZone = choice.zoneIndex;
    OpenOptions load = options;
    load.importer = "rbs";
    RbsLastTimeChoice().g_bRbsTimeAdjusted = choice.adjustTime;
    RbsLastTimeChoice().g_iRbsTimeZone = choice.zoneIndex;
    processing.g_iBaseTimeZone = choice.zoneIndex;
    // The zone row is remembered even when no shift is wanted; only the shift itself then becomes
    // 0.
    log.m_dTimeShift = choice.adjustTime ? RbsTimeShiftSeconds(choice.zoneIndex) : 0.0;

    if (!log.m_bRover) {
        log.m_nFillMode = 0;
        return OpenResult::FromDocument(OpenWithTemplate(TemplateKind::BaseStation, path, load));
    }
    // A rover's readings and positions open as geographic data; its readings as a track.
    load.geographic = true;
    // A copy, so that the track option set for the readings does not reach the options of the map
    // load.
    OpenOptions readings = load;
    readings.gpsTrack = true;
    log.m_nFillMode = 0;
    OpenWithTemplate(TemplateKind::Airborne, path, readings);
    // Same log and same importer as the open before; only the mode changes, and it turns this load
    // into positions.
    log.m_nFillMode = 1;
    return OpenResult::FromDocument(OpenWithTemplate(TemplateKind::Map, path, load));
}

FileFormat RbsFormat() {
    FileFormat f;
    f.key = "rbs";
    f.name = "RBS";
    f.filters = {{.key = kRbsLine,
                  .storedType = 17,
                  .listPlace = 1700,
                  .description = "Remote Base Station (RBS) data (*.txt)",
                  .patterns = "*.*",
                  .direct = true,
                  .declinedText = "UNKNOWN AIRBORNE FILE TYPE"}};
    f.open = OpensPath(OpenRbsFile);
    // Registers the importer under the key that OpenRbsFile puts into load.importer; the two must
    // stay equal.
    f.install = RegisterRbsImporter;
    return f;
}

}  // namespace tarvex
