/*
 * Decides whether a path is a "Line #" survey file and, if so, opens it as a map document. The
 * opener tests that the file can be read, then its header, and passes the layout it found on to
 * the importer inside the load options. The format record joins this opener, its line in the file
 * dialog and the importer's registration.
 */
#include "import/xyz/xyz_opener.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "import/xyz/import_xyz.h"
#include "model/open/document_templates.h"
#include "platform/message_box.h"

namespace tarvex {

OpenResult OpenXyzFile(const std::string& path, const OpenOptions& options) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || !std::ifstream(path, std::ios::binary)) {
        ShowMessage("CANNOT OPEN " + path);
        return OpenResult::NothingOpened();
    }
    // CheckXyzHeader gives -1 for an unreadable file too. Such files were turned away above, so
    // here -1 is taken as a file of another format.
    const int layout = CheckXyzHeader(path);
    if (layout < 0) return OpenResult::NotMine();
    OpenOptions load = options;
    load.importer = "xyz";
    load.format = XyzOpenOptions{layout};
    return OpenResult::FromDocument(OpenWithTemplate(TemplateKind::Map, path, load));
}

FileFormat XyzFormat() {
    FileFormat f;
    f.key = "xyz";
    f.name = "XYZ";
    f.filters = {{.key = "csv",
                  .storedType = 14,
                  .listPlace = 1400,
                  .description = "CSV Comma Delimited Files (*.csv)",
                  .patterns = "*.csv*",
                  .direct = true,
                  .failedText = "CANNOT OPEN GSSI CSV FILE"}};
    // Its header test is the strictest of the text formats'.
    f.cascade = {{700, "XYZ", {}, [] { return 14; }}};
    f.open = OpensPath(OpenXyzFile);
    f.install = RegisterXyzImporter;
    return f;
}

}  // namespace tarvex
