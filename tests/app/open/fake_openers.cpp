/*
 * Builds a registry of the program's own formats whose opens lead to scripted methods, so that a
 * dispatch can be tested without reading instrument files. The constructor copies each program
 * format, swaps in its open and, for two loggers, its confirm, then adds the copy to the registry.
 * Opening a file runs from that format to a virtual opener method and on to Answer, which logs the
 * opener's name and returns the scripted result. The stored lambdas hold this, so the object must
 * outlive every use of them.
 */
#include "fake_openers.h"

#include <filesystem>
#include <functional>

#include "app/open/program_formats.h"
#include "instruments/quenda/quenda_opener.h"
#include "instruments/t450/t450_format.h"
#include "settings/import_settings.h"

namespace tarvex::test {

FakeOpeners::FakeOpeners() {
    using Open = std::function<OpenResult(const std::string&)>;
    // Looked up by format key below; a format with no entry here or special case further down
    // keeps the program's own open. The methods are virtual and run only when a file is opened, so
    // a subclass's override is the one called.
    const std::map<std::string, Open> opens = {
        {"t430-binary", [this](const std::string& p) { return OpenT430BinaryFile(p); }},
        {"t430-ascii", [this](const std::string& p) { return OpenT430AsciiFile(p); }},
        {"t410-ascii", [this](const std::string& p) { return OpenT410AsciiFile(p); }},
        {"gps-positions", [this](const std::string& p) { return OpenGpsPositionFile(p); }},
        {"xyz", [this](const std::string& p) { return OpenXyzFile(p); }},
        {"gssi-profiler", [this](const std::string& p) { return OpenGssiProfilerFile(p); }},
        {"kvr", [this](const std::string& p) { return OpenKvrFile(p); }},
        {"sarvo", [this](const std::string& p) { return OpenSarvoFile(p); }},
        {"sarvo-project", [this](const std::string& p) { return OpenSarvoProject(p); }},
        {"quenda", [this](const std::string& p) { return OpenQuendaFile(p); }},
        {"quenda-project", [this](const std::string& p) { return OpenQuendaProject(p); }},
        {"prefixed-serial", [this](const std::string& p) { return OpenPrefixedSerialFile(p); }},
        {"rbs", [this](const std::string& p) { return OpenRbsFile(p); }},
        {"column-file", [this](const std::string& p) { return OpenSurferFile(p, std::string()); }},
    };
    // For T-450 logs OpenT450Log itself still runs, and only the steps it calls are scripted.
    T450Steps t450Steps;
    t450Steps.detect = [this](const std::string& p) { return DetectT450CsvFormat(p); };
    t450Steps.preprocess = [this](const std::string& p, const std::string& out,
                                  std::string& error) {
        return PreprocessT420GradFile(p, out, error);
    };
    t450Steps.openCsv = [this](const std::string& p, const T450Detection& d,
                               const std::string& source) { return OpenT450CsvFile(p, d, source); };
    const auto ask = [this](const std::string& p) { return ConfirmLoggerFileExtension(p); };
    for (FileFormat format : ProgramFormats()) {
        if (auto it = opens.find(format.key); it != opens.end())
            format.open = [open = it->second](const OpenRequest& r) { return open(r.path); };
        // Replaces the plain open just taken from the map, to note the request's options as well.
        if (format.key == "column-file")
            format.open = [this](const OpenRequest& r) {
                // Cleared first, so a request without a reading does not show the one from an
                // earlier call.
                surferReadingSeen.reset();
                if (const auto* reading = FormatOptions<ColumnFileReading>(r.options))
                    surferReadingSeen = *reading;
                return OpenSurferFile(r.path, std::string());
            };
        if (format.key == "t450-log")
            format.open = [t450Steps](const OpenRequest& r) {
                return OpenT450Log(r.path, t450Steps);
            };
        // The loggers' question about the file's name is recorded instead of asked.
        if (format.key == "quenda")
            format.confirm = [ask](OpenRequest& r, IOpenDispatchUi&) {
                return ConfirmQuendaOpen(r, ask);
            };
        if (format.key == "sarvo")
            format.confirm = [ask](OpenRequest& r, IOpenDispatchUi&) {
                // Any nonzero confirmExtension, such as the default 1, goes on; 0 declines.
                return ask(r.path) ? Confirmed::Go : Confirmed::Declined;
            };
        // Must stay last: the move gives the format away, and the tests above read its key.
        registry.Add(std::move(format));
    }
}

OpenResult FakeOpeners::OpenT450CsvFile(const std::string& p, const T450Detection&,
                                        const std::string& source) {
    t450OpenedPath = p;
    t450SourcePath = source;
    // Checked during the call, since the caller may have removed the file by the time a test
    // looks.
    t450TempExistedWhileOpening = std::filesystem::exists(p);
    return Answer("T450Csv", p);
}

OpenResult FakeOpeners::OpenSurferFile(const std::string& p, const std::string&) {
    surferHeaderLinesSeen = AppImportSettings().m_nSurferHeaderLines;
    return Answer("Surfer", p);
}

}  // namespace tarvex::test
