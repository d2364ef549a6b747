#include "instruments/dump/t430_binary_opener.h"

#include <filesystem>

#include "model/open/document_templates.h"
#include "model/open/openers.h"
#include "instruments/dump/dump_decoder_hooks.h"
#include "instruments/dump/dump_import.h"
#include "model/document/doc_services.h"
#include "model/document/open_context.h"
#include "platform/message_box.h"
#include "platform/process.h"

namespace tarvex {
namespace {

constexpr const char* kConverter = "unspool1";

// Runs the converter of first-version dumps; true when it wrote the station file.
bool ConvertFirstVersionDump(const std::string& dumpPath, const std::string& stationPath) {
    const ProgramRun run =
        RunProgramAndWait(FindExternalProgram(kConverter), {dumpPath, stationPath});
    if (!run.started) {
        ShowMessage("Unable to launch UNSPOOL1, make sure unspool1 is in a PATHed directory and "
                    "try again.",
                    MsgIcon::Information);
        return false;
    }
    return run.exitCode == 0;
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
