#include "instruments/dump/t430_binary_opener.h"

#include <filesystem>

#include "instruments/dump/dump_decoder_hooks.h"
#include "instruments/dump/dump_import.h"
#include "instruments/dump/dump_importer.h"
#include "model/document/doc_services.h"
#include "model/open/document_templates.h"
#include "model/open/format_registry.h"
#include "platform/atomic_file.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/program_wait.h"
#include "settings/open_line_check.h"
#include "settings/shell_settings.h"

namespace tarvex {
namespace {

constexpr const char* kConverter = "unspool1";
constexpr const char* kCannotLaunch =
    "Unable to launch UNSPOOL1, make sure unspool1 is in a PATHed directory and try again.";

enum class Conversion { Done, Failed, Cancelled };

// Runs the converter of first-version dumps in a wait window whose Cancel ends it. The
// converter writes into the saving path's temporary file, which replaces an older station
// file only when the converter succeeded; a failed or cancelled one leaves it as it was, and
// a write-protected one is refused before it runs.
Conversion ConvertFirstVersionDump(const std::string& dumpPath, const std::string& stationPath) {
    const std::filesystem::path program = FindExternalProgram(kConverter);
    if (program.empty()) {
        ShowMessage(kCannotLaunch, MsgIcon::Information);
        return Conversion::Failed;
    }
    AtomicFile station(stationPath);
    if (!station.OpenUnlessSameAs(dumpPath)) {
        ShowMessage(station.errorText(), MsgIcon::Stop);
        return Conversion::Failed;
    }
    const WaitedProgram run = RunProgramInWaitWindow(
        "Converting T-430/431 v 1.0 into .stn", program, {dumpPath, station.tempPath().string()});
    if (!run.started) {
        ShowMessage(kCannotLaunch, MsgIcon::Information);
        return Conversion::Failed;
    }
    if (run.cancelled) return Conversion::Cancelled;
    if (run.exitCode != 0) return Conversion::Failed;
    if (!station.Commit()) {
        ShowMessage(station.errorText(), MsgIcon::Stop);
        return Conversion::Failed;
    }
    return Conversion::Done;
}

}  // namespace

std::string ConvertedStationPath(const std::string& dumpPath) {
    return std::filesystem::path(dumpPath).replace_extension("stn").string();
}

OpenResult OpenT430BinaryFile(const std::string& path, const OpenOptions& options) {
    int mode = -1;
    bool firstVersion = false;
    {
        CDecompress probe(path);
        mode = probe.GetSurveyMode();
        firstVersion = probe.m_byOldVersion == 1;
    }
    if (firstVersion) {
        // The dump decoder reads only the later formats; the converted station file is
        // what the user gets, through the station file's own opener.
        const std::string station = ConvertedStationPath(path);
        const Conversion conversion = ConvertFirstVersionDump(path, station);
        if (conversion == Conversion::Cancelled) return OpenResult::Cancelled();
        if (conversion == Conversion::Done) {
            OpenRequest convertedRequest = OpenRequest::OfPath(station);
            convertedRequest.options = options;
            const OpenResult converted = Formats().Open("t430-ascii", convertedRequest);
            if (!converted.notMine()) return converted;
        }
    }
    if (mode < 0) return OpenResult::NotMine();
    OpenOptions load = options;
    load.importer = "t430-binary";
    TemplateKind kind = TemplateKind::BaseStation;
    if (mode != 0) kind = options.inMapView ? TemplateKind::Map : TemplateKind::Airborne;
    return OpenResult::FromDocument(OpenWithTemplate(kind, path, load));
}

FileFormat T430BinaryFormat() {
    FileFormat f;
    f.key = "t430-binary";
    f.name = "T-430 binary";
    f.filters = {{"t430-binary", 1, 100, "T-430/431 Compress Files (*.bin)", "*.bin", {}},
                 {"t430-binary-gps-correction",
                  11,
                  1100,
                  "T-430 bin files & csv file",
                  "*.bin;*.csv",
                  {},
                  {},
                  {},
                  0,
                  /*firstCsvIsCorrection=*/true},
                 {kAurixBinaryLine, 12, 1200, "Aurix binary files", "*.bin", {}}};
    // A dump claimed while the Aurix line is the stored choice keeps that line for the next
    // File > Open. The line is known by its key, whatever number it is stored under.
    f.cascade = {{100, "T-430 binary", {}, [] {
                      const int stored = AppShellSettings().g_iOpenFilterIndex;
                      const bool aurix =
                          OpenLineKeyOf() && OpenLineKeyOf()(stored) == kAurixBinaryLine;
                      return aurix ? stored : 1;
                  }}};
    f.open = OpensPath(OpenT430BinaryFile);
    f.install = [] {
        RegisterDumpImporter();
        Services().ScanBinarySerialChannels = ScanBinarySerialChannels;
    };
    return f;
}

}  // namespace tarvex
