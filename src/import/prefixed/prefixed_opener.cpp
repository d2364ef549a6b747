#include "import/prefixed/prefixed_opener.h"

#include "import/prefixed/prefixed_data_reader.h"
#include "model/document/open_context.h"
#include "model/open/document_templates.h"
#include "model/open/open_dispatch_ui.h"
#include "settings/import_settings.h"

namespace tarvex {

Confirmed AskPrefixAndChannels(OpenRequest& request, IOpenDispatchUi& ui) {
    ImportSettings& settings = AppImportSettings();
    OpenContext& open = OpenState();
    PrefixedDataRequest dialog{request.path, settings.m_nPrefixPolicy, settings.m_strPrefixString,
                               open.m_awSerialChannels, open.m_aSerialChannelNames};
    if (!ui.PrefixedDataDialog(dialog)) return Confirmed::NothingOpened;
    settings.m_nPrefixPolicy = dialog.policy;
    settings.m_strPrefixString = dialog.prefix;
    open.m_awSerialChannels = dialog.channels;
    open.m_aSerialChannelNames = dialog.names;
    request.path = dialog.path;
    return Confirmed::Go;
}

OpenResult OpenPrefixedSerialFile(const std::string& path) {
    OpenState().importer = "prefixed-serial";
    return OpenResult::FromDocument(OpenWithTemplate(TemplateKind::Airborne, path));
}

FileFormat PrefixedSerialFormat() {
    FileFormat f;
    f.key = "prefixed-serial";
    f.name = "Prefixed serial data";
    f.filters = {{.key = "prefixed-serial",
                  .storedType = 15,
                  .listPlace = 1500,
                  .description = "Generic Prefixed Serial Data (*.*)",
                  .patterns = "*.*",
                  .direct = true,
                  .declinedText = "UNKNOWN AIRBORNE FILE TYPE"}};
    f.open = OpensPath(OpenPrefixedSerialFile);
    f.confirm = AskPrefixAndChannels;
    f.install = RegisterPrefixedDataImporter;
    return f;
}

}  // namespace tarvex
