// The owner window and the event-loop wait shared by the progress window's tests.
#pragma once

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include "model/ui/export_progress_dlg.h"

namespace tarvex::test {

// Lets the X server and wx catch up for a while without asking for Cancel.
inline void Settle(CExportProgressDlg& dlg, int milliseconds = 300) {
    for (int waited = 0; waited < milliseconds; waited += 10) {
        dlg.PumpMessages();
        wxMilliSleep(10);
    }
}

class ProgressDialog : public ::testing::Test {
protected:
    void SetUp() override {
        owner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(0, 0), wxSize(400, 300));
        owner->Show();
    }
    void TearDown() override { owner->Destroy(); }
    wxFrame* owner = nullptr;
};

}  // namespace tarvex::test
