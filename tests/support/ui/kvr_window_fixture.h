// A main window with the document templates and the KVR reader and opener registered, so
// that a test opens a KVR database the way File > Open does and works in its windows.
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>

#include "app/open/open_dispatch.h"
#include "app/ui/doc_manager.h"
#include "app/ui/doc_template.h"
#include "app/ui/main_frame.h"
#include "kvr/kvr_import.h"
#include "kvr/kvr_opener.h"
#include "kvr/ui/export_kvr_command.h"
#include "model/document/importer_registry.h"
#include "model/document/run_session.h"
#include "model/load/document_load.h"
#include "model/open/document_templates.h"
#include "model/ui/survey_document.h"
#include "settings/settings.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex::test {

class KvrWindowFixture : public ::testing::Test {
protected:
    KvrWindowFixture() {
        ResetSettings();
        ResetThisRun();
        frame = new CMainFrame(&manager, "Tarvex");
        wxTheApp->SetTopWindow(frame);
        frame->Show();
        templates = RegisterDocumentTemplates(&manager);
        TemplateOpener() = [this](TemplateKind kind, const std::string& path, DocumentLoad& load,
                                  bool visible) {
            return templates.Of(kind)->OpenDocumentFile(path, load, visible);
        };
        RegisterKvrImporter();
        Formats().Add(KvrFormat());
        InstallKvrExport();
    }
    ~KvrWindowFixture() override {
        manager.CloseDocuments(true);
        frame->Destroy();
        // The frame must be gone before its document manager is: a later test's event
        // loop would otherwise reach it.
        wxTheApp->ProcessIdle();
        wxTheApp->SetTopWindow(nullptr);
        TemplateOpener() = nullptr;
        Formats().Clear();
        RemoveImporter("kvr");
        ResetSettings();
        ResetThisRun();
    }

    // Opens `path` with File > Open's KVR filter chosen.
    CTarvex96Doc* OpenByKvrFilter(const std::string& path) {
        const OpenResult r = dispatch.Open(OpenRequest::UnderLine(path, "kvr"));
        EXPECT_EQ(r.kind, OpenResult::Kind::Opened) << messages.last();
        return dynamic_cast<CTarvex96Doc*>(r.doc);
    }

    TempDir dir{true};
    ScriptedMessages messages;
    CTarvex96DocManager manager;
    CMainFrame* frame = nullptr;
    AppTemplates templates;
    RegisteredOpenDialogs dialogs;
    OpenDispatch dispatch{Formats(), dialogs};
};

}  // namespace tarvex::test
