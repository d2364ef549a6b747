// The profile window's test fixture: a main window with the document templates, and
// generated surveys opened in a profile window of a fixed size.
#pragma once

#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>

#include "../profile_test_doc.h"
#include "app/ui/doc_manager.h"
#include "app/ui/doc_template.h"
#include "app/ui/main_frame.h"
#include "model/ui/survey_document.h"
#include "settings/settings.h"
#include "support/ui/flush_windows.h"
#include "views/plots/ui/reading_view.h"

namespace tarvex::test {

// A wave per channel, so every curve crosses the plot.
inline std::vector<std::vector<double>> Waves(int channels, int n) {
    std::vector<std::vector<double>> v(static_cast<std::size_t>(channels));
    for (int c = 0; c < channels; ++c)
        for (int r = 0; r < n; ++r)
            v[static_cast<std::size_t>(c)].push_back(48000000.0 + 1000.0 * (c + 1) * 40 *
                                                                      std::sin(r / 15.0 + c));
    return v;
}

class ProfileWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSettings();
        test::ResetPlotState();
        frame_ = new CMainFrame(&manager_, "Tarvex");
        wxTheApp->SetTopWindow(frame_);
        frame_->Show();
        templates_ = RegisterDocumentTemplates(&manager_);
    }
    void TearDown() override {
        PlotDialogRunnerHook() = nullptr;
        manager_.CloseDocuments(true);
        wxTheApp->SetTopWindow(nullptr);
        // Gone before the document manager it asks about every event goes with the fixture.
        test::DestroyAndFlush(frame_);
    }

    CTarvex96Doc* NewDoc(int channels, int n = 300) {
        auto* doc = new CTarvex96Doc;
        doc->SetDocumentTemplate(templates_.m_pMapTemplate);
        manager_.AddDocument(doc);
        test::FillProfileDoc(*doc, Waves(channels, n));
        doc->m_posPlotFirst.m_nMark = 7;
        doc->m_posPlotSecond.m_nMark = 3;
        return doc;
    }

    CReadingView* Open(CTarvex96Doc* doc) {
        auto* view = dynamic_cast<CReadingView*>(doc->OpenReadingView());
        if (!view) return nullptr;
        view->GetFrame()->SetSize(900, 650);
        view->Canvas()->SetSize(800, 560);
        view->FitInWindow();
        return view;
    }

    CTarvex96DocManager manager_;
    CMainFrame* frame_ = nullptr;
    AppTemplates templates_;
};

}  // namespace tarvex::test
