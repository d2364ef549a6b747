// File > Utilities > "Simulate KVR data..." and KVR Tools > "Reconstruct Magnetic Field"
// driven through the menus as a user reaches them: a synthetic survey is made, opened as
// a KVR database and reconstructed, and the profile window shows the result.
#include <sstream>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/listbox.h>
#include <wx/mdi.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/command_ids.h"
#include "kvr/ui/kvr_field_reconstruction_dlg.h"
#include "kvr/ui/kvr_simulate_pages.h"
#include "kvr/ui/kvr_simulate_sheet.h"
#include "model/containers/reading_array.h"
#include "model/grid/line_array.h"
#include "model/ui/kvr_solbry_dlg.h"
#include "settings/kvr_settings.h"
#include "settings/settings.h"
#include "support/detrended_rms.h"
#include "support/scoped_tz.h"
#include "support/towed_survey.h"
#include "support/ui/menu_choice.h"
#include "support/ui/program_fixture.h"
#include "support/ui/shown_whole.h"
#include "views/plots/ui/reading_view.h"

namespace tarvex {
namespace {

// Zero-based channel numbers as the reading array takes them. The true master field comes from the
// simulation itself and is the yardstick for the other two.
constexpr int kMaster = 9, kReconstructed = 11, kTrueMaster = 14;

// The event is handled before ProcessWindowEvent returns, so a caller can check the outcome on its
// next line. A click that opens a modal dialog returns only when that dialog has ended.
void Click(wxButton* button) {
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

std::vector<std::string> Items(wxChoice* list) {
    std::vector<std::string> items;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        items.push_back(list->GetString(i).utf8_string());
    return items;
}

// Both ends are included; a range whose end lies before its start gives an empty vector.
std::vector<double> Channel(SurveyDoc& doc, int c, int from, int to) {
    std::vector<double> v;
    for (int r = from; r <= to; ++r) v.push_back(doc.m_pReadingArray->GetValue(r, c));
    return v;
}

class KvrSimulationMenus : public test::ProgramFixture {
protected:
    // Dates and times in these tests must not depend on the zone of the machine that runs them.
    test::ScopedTz utc{"UTC"};
};

// Every button of the sheet's pages has the room its label needs, and the "No value" field
// shows its whole number.
TEST_F(KvrSimulationMenus, TheSheetShowsItsButtonsAndNumbersWhole) {
    test::PrepareTowedSurvey(dir, AppSettings(), "sim.kvr");
    // The checks live in a callback that runs only if a dialog appears. Without this flag, a menu
    // item that opened nothing would pass.
    bool looked = false;
    dialogs.inspect = [&](wxDialog& dialog) {
        auto* sheet = dynamic_cast<CKVRSimulateSheet*>(&dialog);
        // ASSERT leaves only the callback, not the test. The flag then stays false and the check
        // after the menu choice fails as well.
        ASSERT_NE(sheet, nullptr);
        std::vector<wxWindow*> windows = {sheet};
        // The list grows while it is walked: each window adds its children at the end, so the loop
        // reaches the whole tree below the sheet. An index is used because push_back may move the
        // elements and would invalidate an iterator.
        for (std::size_t i = 0; i < windows.size(); ++i) {
            for (wxWindow* child : windows[i]->GetChildren()) windows.push_back(child);
            auto* button = dynamic_cast<wxButton*>(windows[i]);
            if (!button) continue;
            const wxSize shown = button->GetSize(), needed = button->GetBestSize();
            EXPECT_TRUE(shown.x >= needed.x && shown.y >= needed.y)
                << "\"" << button->GetLabel() << "\" shown " << shown.x << "x" << shown.y
                << ", needs " << needed.x << "x" << needed.y;
        }
        wxTextCtrl* noValue = sheet->m_base->m_noValue;
        const wxString value = noValue->GetValue();
        EXPECT_FALSE(value.empty());
        // The text's width alone is not enough: GetSizeFromTextSize adds what the control needs
        // around it, and that sum is compared with the width shown.
        EXPECT_GE(noValue->GetSize().x,
                  noValue->GetSizeFromTextSize(noValue->GetTextExtent(value)).x)
            << value;
        looked = true;
    };
    test::ChooseMenuItem(*frame, cmd::kSimulateKvr, "Simulate KVR data...");
    EXPECT_TRUE(looked);
}

// At the size the sheet comes up in, its row of tabs shows every page (none is left behind
// the arrows) and the last page's button lies within the sheet.
TEST_F(KvrSimulationMenus, TheSheetShowsEveryTabAndTheRunButton) {
    test::PrepareTowedSurvey(dir, AppSettings(), "sim.kvr");
    bool looked = false;
    dialogs.inspect = [&](wxDialog& dialog) {
        auto* sheet = dynamic_cast<CKVRSimulateSheet*>(&dialog);
        ASSERT_NE(sheet, nullptr);
        wxBookCtrlBase* book = sheet->GetBookCtrl();
        // The button measured below sits on the last page, so that page has to be the current one.
        book->SetSelection(book->GetPageCount() - 1);
        ASSERT_TRUE(test::ShowOnScreen(*sheet));
        EXPECT_EQ(test::HiddenTabs(*book), std::vector<std::string>{});
        // Both rectangles are in screen coordinates; the client area starts at (0, 0) of its own
        // window and has to be converted before Contains can compare them.
        const wxRect client(sheet->ClientToScreen(wxPoint(0, 0)), sheet->GetClientSize());
        const wxRect button = sheet->m_execute->m_create->GetScreenRect();
        EXPECT_TRUE(client.Contains(button))
            << "\"" << sheet->m_execute->m_create->GetLabel() << "\" at " << button.x << ","
            << button.y << " " << button.width << "x" << button.height << ", the sheet's inside "
            << client.x << "," << client.y << " " << client.width << "x" << client.height;
        // Takes back the showing done above, so the sheet is not left visible when the callback
        // ends.
        sheet->Hide();
        looked = true;
    };
    test::ChooseMenuItem(*frame, cmd::kSimulateKvr, "Simulate KVR data...");
    EXPECT_TRUE(looked);
}

TEST_F(KvrSimulationMenus, SimulateThenOpenThenReconstruct) {
    test::PrepareTowedSurvey(dir, AppSettings(), "sim.kvr");
    AppKvrSettings().m_nSimBaseTimeColumn = 0;  // the file's own TIME and DATE fields take over
    bool ran = false;
    dialogs.inspect = [&](wxDialog& dialog) {
        auto* sheet = dynamic_cast<CKVRSimulateSheet*>(&dialog);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ((std::vector<std::string>{"1: 40"}), Items(sheet->m_profile->m_column));
        EXPECT_EQ((std::vector<std::string>{"1: DATE", "2: TIME", "3: FIELD"}),
                  Items(sheet->m_base->m_field));
        // The labels count from 1 and the selections from 0, so index 1 is "2: TIME" and index 0
        // is "1: DATE".
        EXPECT_EQ(1, sheet->m_base->m_time->GetSelection());
        EXPECT_EQ(0, sheet->m_base->m_date->GetSelection());
        EXPECT_EQ("DATE TIME FIELD", sheet->m_base->m_dataString->GetValue());
        EXPECT_FALSE(sheet->m_speed->m_file->IsEnabled());      // constant speed
        EXPECT_FALSE(sheet->m_time->m_startDate->IsEnabled());  // all base data

        Click(sheet->m_execute->m_create);
        EXPECT_EQ("Done!", sheet->m_execute->m_status->GetLabel());
        EXPECT_EQ("Create file...", sheet->m_execute->m_create->GetLabel());
        // The same run again, as a text file.
        sheet->m_execute->m_output->SetValue(wxString::FromUTF8((dir / "sim.dat").string()));
        Click(sheet->m_execute->m_create);
        ran = true;
    };
    test::ChooseMenuItem(*frame, cmd::kSimulateKvr, "Simulate KVR data...");
    ASSERT_TRUE(ran);
    // Both runs took place in one sheet, so a single title is noted.
    EXPECT_EQ((std::vector<std::string>{"Create KVR synthetic data set"}), dialogs.titles);
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
    // The sheet kept what it showed.
    EXPECT_EQ((dir / "sim.dat").string(), AppKvrSettings().m_strSimOutputFile);
    // The setting was 0 before the sheet opened; 1 is the position of TIME that the sheet showed.
    EXPECT_EQ(1, AppKvrSettings().m_nSimBaseTimeColumn);
    std::istringstream text(test::TempDir::Read(dir / "sim.dat"));
    std::string first;
    std::getline(text, first);
    // getline removes only the line feed, so the carriage return of the file's line ending is
    // still there.
    EXPECT_EQ("X  Y MASTER SLAVE TRUE_MASTER VARIATION LINE DATE TIME\r", first);

    // This is the output of the first run; the second one went to the text file.
    CTarvex96Doc* doc = Open((dir / "sim.kvr").string());
    ASSERT_NE(doc, nullptr) << messages.last();
    EXPECT_EQ(0, doc->m_pLineArray->GetLastIndex());  // one line

    // KVR Tools > Reconstruct Magnetic Field from the map window, model from "Spectrum parameters".
    wxMDIChildFrame* child = Activate(doc->GetFirstView());
    ASSERT_NE(child, nullptr);
    // Forget the simulation sheet's title, so that the check after the menu choice sees only the
    // dialogs of the reconstruction.
    dialogs.titles.clear();
    dialogs.answer = wxID_OK;
    // One callback serves two nested dialogs. It first gets the set-up dialog, whose "Spectrum
    // parameters" click opens the model dialog, and so it is entered a second time before the
    // first call has finished.
    dialogs.inspect = [&](wxDialog& dialog) {
        if (auto* model = dynamic_cast<CKVRSolbryDlg*>(&dialog)) {
            // Geologic 1, time 1 and the noise, in the dialog's order.
            model->m_afValues = {3000.0f, -40.0f, 0, 0, 0, 0, 300.0f, -10.0f, 0, 0, 0.01f};
            return;
        }
        auto* setup = dynamic_cast<CKVRFieldRecontructionDlg*>(&dialog);
        ASSERT_NE(setup, nullptr);
        setup->TransferDataToWindow();
        EXPECT_EQ("line 0", setup->m_lines->GetString(0));
        setup->m_automatic->SetValue(false);
        setup->UpdateEnabling();
        EXPECT_TRUE(setup->m_spectrumParameters->IsEnabled());
        setup->m_lag->SetValue("200");
        // Returns once the model dialog has been filled in and answered with the OK set above.
        Click(setup->m_spectrumParameters);
        // Nothing chosen cannot be confirmed.
        EXPECT_FALSE(setup->TransferDataFromWindow());
        EXPECT_EQ("No lines selected for processing. Please select one or more lines.",
                  messages.last());
        // After a click on control 1576 the transfer that was just refused for want of a line goes
        // through.
        Click(static_cast<wxButton*>(setup->FindWindow(1576)));
        ASSERT_TRUE(setup->TransferDataFromWindow());
    };
    messages.Clear();
    test::ChooseMenuItem(*child, cmd::kReconstructField, "Reconstruct Magnetic Field");
    EXPECT_EQ((std::vector<std::string>{"KVR field reconstruction", "Model parameters"}),
              dialogs.titles);
    EXPECT_EQ(1u, messages.texts().size());  // the refused empty choice only

    CReadingView* profile = nullptr;
    for (wxView* view : doc->GetViewsVector())
        if (auto* reading = dynamic_cast<CReadingView*>(view)) profile = reading;
    ASSERT_NE(profile, nullptr) << "no profile window opened";
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ((std::vector<int16_t>{0}), doc->m_awReconstructionLines);
    EXPECT_DOUBLE_EQ(200.0, AppKvrSettings().m_dSpecLag);

    // The first and last 200 readings are left out, so the ends of the line do not enter the
    // comparison. With a last index of 1000, readings 200 to 800 are compared, 601 values.
    const int last = doc->m_pReadingArray->GetLastIndex();
    const auto truth = Channel(*doc, kTrueMaster, 200, last - 200);
    const double reconstructed =
        test::DetrendedRms(Channel(*doc, kReconstructed, 200, last - 200), truth);
    const double master = test::DetrendedRms(Channel(*doc, kMaster, 200, last - 200), truth);
    // Both channels are measured against the same truth over the same readings, so the ratio is
    // meaningful: the reconstructed field must keep less than a tenth of the deviation that the
    // raw master field has.
    EXPECT_LT(reconstructed, 0.1 * master) << reconstructed << " against " << master;
}

}  // namespace
}  // namespace tarvex
