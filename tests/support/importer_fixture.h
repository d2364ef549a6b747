// Opens survey files through the document loader with one real importer registered, as the
// program does once the user has chosen the file type. Settings and the open state start
// and end at their defaults, messages are recorded, and the document's ui answers no dialog.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "model/document/doc_ui.h"
#include "model/document/survey_doc.h"
#include "support/fresh_app_state.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex::test {

class ImporterFixture {
protected:
    ImporterFixture(std::string importer, void (*registerImporter)());
    ~ImporterFixture();

    // The opened document, or nullptr when the loader refused the file.
    // The load is asked `options` (the importer's key is the fixture's).
    std::unique_ptr<SurveyDoc> LoadDocument(const std::filesystem::path& path,
                                            OpenOptions options = {});

    ImportReport lastReport;  // what the importer of the last load reported
    FreshAppState freshState;
    TempDir tmp{true};
    ScriptedMessages messages;
    NullDocUi ui;

private:
    std::string m_importer;
};

// What the T-430 ASCII opener hands the load of a station file read with that survey-type
// value.
OpenOptions StationLoad(int surveyValue);

// KVR databases are sniffed for their format before they are loaded, as File > Open does.
class KvrImporterFixture : protected ImporterFixture {
protected:
    KvrImporterFixture();
    std::unique_ptr<SurveyDoc> LoadKvr(const std::filesystem::path& path);
    // Saves every line of the document as a database at `out`, as Export KVR File does, and
    // opens that file again; nullptr, the failure recorded, when the save or the open fails.
    std::unique_ptr<SurveyDoc> SaveAndReopenKvr(SurveyDoc& doc, const std::filesystem::path& out);
};

}  // namespace tarvex::test
