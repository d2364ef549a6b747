/*
 * Puts a question before the load: the dialog's answers go into the request, and the open then
 * loads with the airborne template under a fixed importer key. The format record at the end joins
 * the question, the open and the importer's registration. The last choice is kept in two places:
 * policy and prefix in the import settings, channels and their names in the run session.
 */
#include "import/prefixed/prefixed_opener.h"

#include "import/prefixed/prefixed_data_reader.h"
#include "model/document/run_session.h"
#include "model/open/document_templates.h"
#include "model/open/open_dispatch_ui.h"
#include "settings/import_settings.h"

namespace tarvex {

Confirmed AskPrefixAndChannels(OpenRequest& request, IOpenDispatchUi& ui) {
    ImportSettings& settings = AppImportSettings();
    RunSession& run = ThisRun();
    PrefixedDataRequest dialog{request.path, settings.m_nPrefixPolicy, settings.m_strPrefixString,
                               run.prefixedChannels, run.prefixedChannelNames};
    // The write-backs all come after this test, so a declined dialog stores no choice.
    if (!ui.PrefixedDataDialog(dialog)) return Confirmed::NothingOpened;
    // The settings remember the choice as the next dialog's default; this open reads what
    // the request carries.
    settings.m_nPrefixPolicy = dialog.policy;
    settings.m_strPrefixString = dialog.prefix;
    request.options.format = PrefixedLineChoice{dialog.prefix, dialog.policy};
    run.prefixedChannels = dialog.channels;
    run.prefixedChannelNames = dialog.names;
    request.path = dialog.path;
    request.options.serial.channels = dialog.channels;
    request.options.serial.names = dialog.names;
    return Confirmed::Go;
}

OpenResult OpenPrefixedSerialFile(const std::string& path, const OpenOptions& options) {
    OpenOptions load = options;
    // Set on the copy: the caller's options stay unchanged, and an importer they named is
    // overridden.
    load.importer = "prefixed-serial";
    return OpenResult::FromDocument(OpenWithTemplate(TemplateKind::Airborne, path, load));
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
