#include "instruments/station/t430_ascii_opener.h"

#include <cstdio>
#include <memory>

#include "instruments/station/import_430_ascii.h"
#include "model/document/survey_doc.h"
#include "model/open/document_templates.h"
#include "settings/instrument_file_settings.h"

namespace tarvex {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The survey the open hands the reader, and the template it opens in.
struct SurveyChoice {
    int surveyValue = 0;
    bool baseStation = false;
};

// A header type t becomes the value -1 - t; type 2 is a base station.
SurveyChoice FromHeader(int type) { return {-1 - type, type == 2}; }

SurveyChoice FromUser(const OpenOptions& options) {
    // A GPS map of a survey and a logger channel read the file's own coordinates: no
    // question, and no grid laid over them.
    if (options.loggerChannel || options.gpsTrack) return {kT430UserMapped, false};
    int& last = AppInstrumentFileSettings().g_i430SurveyType;
    const int choice = T430SurveyTypeQuestion() ? T430SurveyTypeQuestion()(last) : last;
    last = choice;
    if (choice < 0) return {0, false};  // the reader refuses it: nothing opens
    if (choice <= 1) return {choice + 1, false};
    return {kT430UserBase, choice == 2};
}

}  // namespace

std::function<int(int)>& T430SurveyTypeQuestion() {
    static std::function<int(int)> question;
    return question;
}

OpenResult OpenT430AsciiFile(const std::string& path, const OpenOptions& options) {
    int detected = kT430NotStationFile;
    int geographic = 0;
    {
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
        if (!file) return OpenResult::NotMine();
        detected = DetectSurveyType(file.get(), &geographic);
    }
    SurveyChoice choice;
    if (detected >= 0 && detected <= 3)
        choice = FromHeader(detected);
    else if (detected == kT430NoSurveyHeader)
        choice = FromUser(options);
    else
        return OpenResult::NotMine();

    OpenOptions load = options;
    load.importer = "t430-ascii";
    load.format = T430OpenOptions{choice.surveyValue};
    // The header's geographic flag describes this file alone.
    load.geographic = !choice.baseStation && geographic != 0;
    TemplateKind kind = TemplateKind::BaseStation;
    if (!choice.baseStation) kind = options.inMapView ? TemplateKind::Map : TemplateKind::Airborne;
    SurveyDoc* doc = OpenWithTemplate(kind, path, load);
    if (doc && !choice.baseStation) doc->m_bGeographic = geographic;
    return OpenResult::FromDocument(doc);
}

FileFormat T430AsciiFormat() {
    FileFormat f;
    f.key = "t430-ascii";
    f.name = "T-430 ASCII";
    // Files chosen under this line go to this reader: one it declines (a column file, say) is
    // said not to be of the chosen kind before anything else is tried on it.
    f.filters = {
        {"t430-ascii", 2, 200, "T-430/431/420 Ascii Files (*.stn)", "*.stn", /*direct=*/true}};
    f.cascade = {{200, "T-430 ASCII", {}, [] { return 2; }}};
    f.open = OpensPath(OpenT430AsciiFile);
    f.install = RegisterT430AsciiImporter;
    return f;
}

}  // namespace tarvex
