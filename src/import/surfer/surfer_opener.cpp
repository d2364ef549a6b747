#include "import/surfer/surfer_opener.h"

#include <cstdio>

#include "import/surfer/column_file_load.h"
#include "import/surfer/column_file_question.h"
#include "import/surfer/import_surfer.h"
#include "import/surfer/surfer_import_settings.h"
#include "model/document/survey_doc.h"
#include "model/open/document_templates.h"
#include "settings/recent_files.h"

namespace tarvex {
namespace {

// The file is read as its format chose for this open (the reading it left in the request's
// format options), else with the user's settings.
ColumnFileReading ReadingAskedBy(const OpenOptions& options) {
    const ColumnFileReading* asked = FormatOptions<ColumnFileReading>(options);
    return asked ? *asked : UserColumnFileReading();
}

SurveyDoc* OpenAs(const std::string& path, int importerMode, TemplateKind kind,
                  const ColumnFileReading& asked, const OpenOptions& options) {
    ColumnFileReading reading = asked;
    // A format's own columns carry the mode with them; the user's keep the last one, as the
    // column dialog and the downloads read it.
    TSurferImportSettings& mode = reading.columns ? *reading.columns : SurferImportSettings();
    mode.iImporterMode = importerMode;
    const TSurferImportSettings& columns = ColumnsOf(reading);
    OpenOptions load = options;
    load.importer = "column-file";
    load.format = ColumnImportChoice{columns.iLoadMode, columns.bLonLat != 0,
                                     columns.bUseLines != 0, reading};
    return OpenWithTemplate(kind, path, load);
}

}  // namespace

OpenResult OpenSurferFile(const std::string& path, const std::string& namePath) {
    return OpenSurferFile(path, namePath, std::string());
}

OpenResult OpenSurferFile(const std::string& path, const std::string& namePath,
                          const std::string& instrument, const OpenOptions& options) {
    const ColumnFileReading reading = ReadingAskedBy(options);
    SurveyDoc* doc = nullptr;
    SurveyDoc* positions = nullptr;  // the map of "Positions & Data"
    switch (ColumnsOf(reading).iLoadMode) {
        case kSurferPositionsOnly:
            doc = OpenAs(path, kSurferReadPositions, TemplateKind::Map, reading, options);
            break;
        case kSurferDataOnly:
            doc = OpenAs(path, kSurferReadData, TemplateKind::Airborne, reading, options);
            break;
        case kSurferBaseStation:
            doc = OpenAs(path, kSurferReadBaseStation, TemplateKind::BaseStation, reading, options);
            break;
        default:
            positions = OpenAs(path, kSurferReadPositions, TemplateKind::Map, reading, options);
            doc = OpenAs(path, kSurferReadData, TemplateKind::Airborne, reading, options);
            break;
    }
    // Every document of the file carries the name the user chose, never that of a temporary
    // file that is gone once the open is over, and the instrument that wrote it.
    for (SurveyDoc* opened : {positions, doc}) {
        if (!opened) continue;
        if (!namePath.empty()) opened->SetPathName(namePath);
        if (!instrument.empty()) {
            std::snprintf(opened->m_szSourceName, kChannelNameSize, "%s", instrument.c_str());
            std::snprintf(opened->m_szSourceName2, kChannelNameSize, "%s", instrument.c_str());
        }
    }
    if ((doc || positions) && !namePath.empty()) {
        RemoveRecentFile(path);
        AddRecentFile(namePath);
    }
    return OpenResult::FromDocument(doc);
}

FileFormat ColumnFileFormat() {
    FileFormat f;
    f.key = "column-file";
    f.name = "Column file";
    f.filters = {{"column-file", 13, 1300,
                  "SURFER *.dat, Interpolator *.INT, *.txt, Comma-separated *.csv, IAGA 2002",
                  "*.dat;*.int;*.txt;*.csv;*.min;*.sec", /*direct=*/true}};
    f.open = [](const OpenRequest& request) {
        return OpenSurferFile(request.path, std::string(), std::string(), request.options);
    };
    // How to read the file is asked first; the cascade ends in the same dialog.
    f.confirm = AskHowToReadColumnFile;
    f.lastResort = true;
    f.install = RegisterColumnFileImporter;
    return f;
}

}  // namespace tarvex
