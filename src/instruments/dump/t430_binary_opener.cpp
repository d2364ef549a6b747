#include "instruments/dump/t430_binary_opener.h"

#include <filesystem>

#include "model/open/document_templates.h"
#include "model/open/openers.h"
#include "instruments/dump/dump_decoder_hooks.h"
#include "instruments/dump/dump_import.h"
#include "model/document/doc_services.h"
#include "model/document/open_context.h"
#include "platform/atomic_file.h"
#include "platform/message_box.h"
#include "platform/process.h"

namespace tarvex {
namespace {

constexpr const char* kConverter = "unspool1";
constexpr const char* kCannotLaunch =
    "Unable to launch UNSPOOL1, make sure unspool1 is in a PATHed directory and try again.";

// Runs the converter of first-version dumps; true when it wrote the station file. The
// converter writes into the saving path's temporary file, which replaces an older station
// file only when the converter succeeded; a write-protected one is refused before it runs.
bool ConvertFirstVersionDump(const std::string& dumpPath, const std::string& stationPath) {
    const std::filesystem::path program = FindExternalProgram(kConverter);
    if (program.empty()) {
        ShowMessage(kCannotLaunch, MsgIcon::Information);
        return false;
    }
    AtomicFile station(stationPath);
    if (!station.OpenUnlessSameAs(dumpPath)) {
        ShowMessage(station.errorText(), MsgIcon::Stop);
        return false;
    }
    const ProgramRun run = RunProgramAndWait(program, {dumpPath, station.tempPath().string()});
    if (!run.started) {
        ShowMessage(kCannotLaunch, MsgIcon::Information);
        return false;
    }
    if (run.exitCode != 0) return false;
    if (!station.Commit()) {
        ShowMessage(station.errorText(), MsgIcon::Stop);
        return false;
    }
    return true;
}

}  // namespace

std::string ConvertedStationPath(const std::string& dumpPath) {
    return std::filesystem::path(dumpPath).replace_extension("stn").string();
}

OpenResult OpenT430BinaryFile(const std::string& path) {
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
        if (ConvertFirstVersionDump(path, station)) {
            const OpenResult converted = Openers().openT430Ascii
                                             ? Openers().openT430Ascii(station)
                                             : OpenResult::NotMine();
            if (!converted.notMine()) return converted;
        }
    }
    if (mode < 0) return OpenResult::NotMine();
    OpenState().g_iOpenType = kOpenT430Dump;
    TemplateKind kind = TemplateKind::BaseStation;
    if (mode != 0) kind = OpenState().g_bOpenInMapView ? TemplateKind::Map : TemplateKind::Airborne;
    return OpenResult::FromDocument(OpenWithTemplate(kind, path));
}

void RegisterT430BinaryOpener() {
    Openers().openT430Binary = OpenT430BinaryFile;
    Services().ScanBinarySerialChannels = ScanBinarySerialChannels;
}

}  // namespace tarvex
