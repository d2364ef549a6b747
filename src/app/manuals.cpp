/*
 * Opens one of two PDF manuals from the data folder through a replaceable set of services. The
 * document name is settled first, then the files are checked, then the opener is looked for, and
 * only then is the document handed over. Each failure ends in one warning and a false result, with
 * separate texts for a missing file and for an opener that is absent or fails.
 */
#include "app/manuals.h"

#include <cstdio>

#include "platform/folders.h"
#include "platform/message_box.h"
#include "platform/process.h"

namespace tarvex {
namespace {

// For the KVR manual this is also the file opened. The program manual follows the executable
// instead: run as "survey", it opens "survey.pdf", yet "tarvex.pdf" must be there too.
const char* LookupName(Manual manual) {
    return manual == Manual::Kvr ? "kvrtools.pdf" : "tarvex.pdf";
}

// The stem drops a last extension, so "/opt/survey.bin" gives "survey". An unreadable link falls
// back to "tarvex".
std::string ProgramName() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("tarvex") : self.stem().string();
}

}  // namespace

ManualServices DefaultManualServices() {
    ManualServices services;
    services.dataFolder = DataFolder();
    services.programName = ProgramName();
    // Kept as a function so that the search runs only once OpenManual has found the files.
    services.findOpener = [] { return FindExternalProgram("xdg-open"); };
    services.open = [](const std::string& document) { return OpenWithDesktop(document, ""); };
    return services;
}

std::string ManualFailureText(Manual manual) {
    return std::string(
               "Failed to start Acrobat Reader. Please check:\n\t1. Acrobat Reader is "
               "installed.\n\t2. File ") +
           LookupName(manual) + " exists.";
}

std::string ManualMissingText(Manual manual, const std::filesystem::path& folder,
                              const std::string& name) {
    return std::string("The ") + (manual == Manual::Kvr ? "KVR manual" : "PDF manual") +
           " is not installed: " + name + " is not in " + folder.string() + ".";
}

bool OpenManual(Manual manual, const ManualServices& services) {
    std::error_code ec;
    const std::string documentName =
        manual == Manual::Kvr ? std::string(LookupName(manual)) : services.programName + ".pdf";
    // The reader is looked for with the program's own manual present, as the desktop
    // asks for the program associated with that very file: both must be there.
    for (const std::string& name : {documentName, std::string(LookupName(manual))})
        if (!std::filesystem::is_regular_file(services.dataFolder / name, ec)) {
            ShowMessage(ManualMissingText(manual, services.dataFolder, name), MsgIcon::Warning);
            return false;
        }
    const std::filesystem::path opener =
        services.findOpener ? services.findOpener() : std::filesystem::path();
    const std::filesystem::path document = services.dataFolder / documentName;
    bool opened = false;
    if (!opener.empty()) {
        const std::string commandLine = "\"" + opener.string() + "\" \"" + document.string() + "\"";
        if (manual == Manual::Kvr) std::fprintf(stderr, "%s\n", commandLine.c_str());
        // An empty open function counts as a failure, like an opener that reports one.
        opened = services.open && services.open(document.string()).opened;
    }
    if (!opened) ShowMessage(ManualFailureText(manual), MsgIcon::Warning);
    return opened;
}

}  // namespace tarvex
