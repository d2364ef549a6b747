/*
 * Hands an export's result back unchanged and, when it is nonzero and has a path, announces that
 * path in the main window if there is one.
 */
#include "gui/exported_file.h"

#include "gui/main_window.h"

namespace tarvex {

int TellExported(const std::string& path, int written) {
    if (!written || path.empty()) return written;
    if (IMainWindow* main = TheMainWindow())
        main->ShowStatusMessage(wxString::FromUTF8(ExportedToText(path)));
    return written;
}

std::string ExportedToText(const std::string& path) { return "Exported to " + path; }

}  // namespace tarvex
