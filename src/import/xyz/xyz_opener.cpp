#include "import/xyz/xyz_opener.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "import/xyz/import_xyz.h"
#include "model/document/open_context.h"
#include "model/open/document_templates.h"
#include "platform/message_box.h"

namespace tarvex {

OpenResult OpenXyzFile(const std::string& path) {
    OpenContext& open = OpenState();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || !std::ifstream(path, std::ios::binary)) {
        open.importer.clear();
        ShowMessage("CANNOT OPEN " + path);
        return OpenResult::NothingOpened();
    }
    const int layout = CheckXyzHeader(path);
    if (layout < 0) {
        open.importer.clear();
        return OpenResult::NotMine();
    }
    open.importer = "xyz";
    open.g_iXyzLayout = layout;  // the loader hands it to the importer
    return OpenResult::FromDocument(OpenWithTemplate(TemplateKind::Map, path));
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
