#include "import/prefixed/prefixed_opener.h"

#include "import/prefixed/prefixed_data_reader.h"
#include "model/document/open_context.h"
#include "model/open/document_templates.h"

namespace tarvex {

OpenResult OpenPrefixedSerialFile(const std::string& path) {
    OpenState().importer = "prefixed-serial";
    return OpenResult::FromDocument(OpenWithTemplate(TemplateKind::Airborne, path));
}

FileFormat PrefixedSerialFormat() {
    FileFormat f;
    f.key = "prefixed-serial";
    f.name = "Prefixed serial data";
    f.filters = {{"prefixed-serial", 15, 1500, "Generic Prefixed Serial Data (*.*)", "*.*",
                  [] { OpenState().m_bOpenQuendaFiles = OpenState().m_bOpenPrefixedSerial = 1; }}};
    f.open = OpenPrefixedSerialFile;
    f.install = RegisterPrefixedDataImporter;
    return f;
}

}  // namespace tarvex
