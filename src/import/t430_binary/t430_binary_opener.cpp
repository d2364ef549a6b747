/*
 * Asks the dump decoder for the file's survey mode: a negative one means the file is not claimed,
 * 0 opens the base-station template and the others the map.
 */
#include "import/t430_binary/t430_binary_opener.h"

#include "app/open/document_templates.h"
#include "app/open/openers.h"
#include "instruments/dump/dump_import.h"
#include "model/document/open_context.h"

namespace tarvex {

OpenResult OpenT430BinaryFile(const std::string& path) {
    int mode = -1;
    {
        // Kept in its own block so the probe is destroyed before the file is opened.
        CDecompress probe(path);
        mode = probe.GetSurveyMode();
    }
    if (mode < 0) return OpenResult::NotMine();
    OpenState().g_iOpenType = kOpenT430Dump;
    const TemplateKind kind = mode == 0 ? TemplateKind::BaseStation : TemplateKind::Map;
    return OpenResult::FromDocument(OpenWithTemplate(kind, path));
}

void RegisterT430BinaryOpener() { Openers().openT430Binary = OpenT430BinaryFile; }

}  // namespace tarvex
