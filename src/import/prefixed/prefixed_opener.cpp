#include "import/prefixed/prefixed_opener.h"

#include "model/open/document_templates.h"
#include "model/open/openers.h"
#include "model/document/open_context.h"

namespace tarvex {

OpenResult OpenPrefixedSerialFile(const std::string& path) {
    OpenState().g_iOpenType = kOpenPrefixedSerial;
    return OpenResult::FromDocument(OpenWithTemplate(TemplateKind::Airborne, path));
}

void RegisterPrefixedSerialOpener() { Openers().openPrefixedSerial = OpenPrefixedSerialFile; }

}  // namespace tarvex
