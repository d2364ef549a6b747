#include "import/gssi/gssi_opener.h"

#include <fstream>

#include "model/open/document_templates.h"
#include "model/open/openers.h"
#include "model/document/open_context.h"

namespace tarvex {
namespace {

constexpr std::size_t kFirstLineLimit = 1022;

}  // namespace

OpenResult OpenGssiProfilerFile(const std::string& path) {
    OpenState().g_iOpenType = kOpenNone;
    std::ifstream in(path, std::ios::binary);
    if (!in) return OpenResult::NotMine();
    std::string line;
    char c = 0;
    while (line.size() < kFirstLineLimit && in.get(c)) {
        line.push_back(c);
        if (c == '\n') break;
    }
    // The signature and something after it: a bare "GSSI Profiler" line is not enough.
    if (line.size() <= 13 || line.rfind("GSSI Profiler", 0) != 0) return OpenResult::NotMine();
    OpenState().g_iOpenType = kOpenGssiProfiler;
    return OpenResult::FromDocument(OpenWithTemplate(TemplateKind::Map, path));
}

void RegisterGssiOpener() { Openers().openGssiProfiler = OpenGssiProfilerFile; }

}  // namespace tarvex
