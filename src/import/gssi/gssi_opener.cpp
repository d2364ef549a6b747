/*
 * Claims a profiler file by the text its first line starts with, then has it opened in the map
 * template. No record is read here: the opener puts the importer key into the load's options
 * before calling OpenWithTemplate, and the result carries what that load has explained. The format
 * entry ties together this opener, its filter and the step that registers the importer.
 */
#include "import/gssi/gssi_opener.h"

#include <fstream>

#include "import/gssi/gssi_import.h"
#include "model/open/document_templates.h"

namespace tarvex {
namespace {

// Bounds the probe when a binary file holds no line end.
constexpr std::size_t kFirstLineLimit = 1022;

}  // namespace

OpenResult OpenGssiProfilerFile(const std::string& path, const OpenOptions& options) {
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
    DocumentLoad load(options);
    load.options.importer = "gssi-profiler";
    SurveyDoc* doc = OpenWithTemplate(TemplateKind::Map, path, load);
    return OpenResult::FromDocument(doc, load.explained);
}

FileFormat GssiProfilerFormat() {
    FileFormat f;
    f.key = "gssi-profiler";
    f.name = "GSSI profiler";
    f.filters = {{.key = "gssi-profiler",
                  .storedType = 7,
                  .listPlace = 700,
                  .description = "GSSI Profiler (*.emi)",
                  .patterns = "*.emi*",
                  .direct = true,
                  .failedText = "CANNOT OPEN GSSI PROFILER FILE"}};
    // Answers with the same 7 as the filter's storedType above.
    f.cascade = {{800, "GSSI profiler", {}, [] { return 7; }}};
    f.open = OpensPath(OpenGssiProfilerFile);
    // The desktop program puts its dialog in front of this importer.
    f.install = RegisterGssiImporter;
    return f;
}

}  // namespace tarvex
