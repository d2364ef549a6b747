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
    std::unique_ptr<SurveyDoc> LoadDocument(const std::filesystem::path& path);

    FreshAppState freshState;
    TempDir tmp{true};
    ScriptedMessages messages;
    NullDocUi ui;

private:
    std::string m_importer;
};

// KVR databases are sniffed for their format before they are loaded, as File > Open does.
class KvrImporterFixture : protected ImporterFixture {
protected:
    KvrImporterFixture();
    std::unique_ptr<SurveyDoc> LoadKvr(const std::filesystem::path& path);
};

}  // namespace tarvex::test
