// Base-station files in the window: File > Open of a base file with one stray reading leaves
// it out and says so; the survey's File > Export then writes its diurnal column from a base
// file written oldest first, and says how many readings the base readings do not reach.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/mdi.h>
#include <wx/tglbtn.h>

#include "export/column_export/deleted_value_marker.h"
#include "export/ui/sensor_definition_dlg.h"
#include "gui/command_ids.h"
#include "settings/export_file_settings.h"
#include "support/ui/menu_choice.h"
#include "support/ui/program_fixture.h"

namespace tarvex {
namespace {

// Oldest first, a reading every 2 s from 09:59:58 to 10:00:20 (values 48100 nT up by 1 nT a
// reading); the reading of 10:00:10 is stamped an hour back.
std::string BaseFileOldestFirstWithAStray() {
    std::string text = "99 2 0\r\n";
    for (int k = 0; k < 12; ++k) {
        const int s = -2 + 2 * k;
        char line[96];
        std::snprintf(line, sizeof line, "0   %9.3f      0.000 %s:%02d.00 01/02/03   0\r\n",
                      48100.0 + k, s < 0 ? "09:59" : (s == 10 ? "09:00" : "10:00"),
                      s < 0 ? 60 + s : s);
        text += line;
    }
    return text;
}

class BaseStationInTheWindow : public test::ProgramFixture {};

TEST_F(BaseStationInTheWindow, AStrayIsToldAtOpenAndTheExportSaysWhatHasNoDiurnalValue) {
    const std::string base = dir.Write("base.stn", BaseFileOldestFirstWithAStray()).string();
    ASSERT_NE(Open(base), nullptr);
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{
                  "1 line of " + base +
                  " was left out: it cannot be read whole; the first is line 8 \"0   "
                  "48106.000      0.000 09:00:10.00 01/02/03   0\": its time runs against the "
                  "records before and after it."}));
    // The survey: readings at 10:00:01-12 (line 1) and 10:00:15-26 (line 2), 48000 nT up by
    // 0.5 nT a reading.
    CTarvex96Doc* survey = OpenStation("survey.stn", 0);
    ASSERT_NE(survey, nullptr);
    messages.Clear();

    std::string target;
    bool diurnalChosen = false;
    dialogs.answer = CSensorDefinition::kIdExportNow;
    dialogs.inspect = [&](wxDialog& d) {
        if (auto* setup = dynamic_cast<CSensorDefinition*>(&d)) {
            target = setup->Result().fileName;
            diurnalChosen =
                setup->ColumnButton(26)->IsEnabled() && setup->ColumnButton(26)->GetValue();
        }
    };
    wxMDIChildFrame* child = Activate(survey->GetFirstView());
    ASSERT_NE(child, nullptr);
    test::ChooseMenuItem(*child, cmd::kFileExport, "Export");
    ASSERT_TRUE(diurnalChosen);
    ASSERT_FALSE(target.empty());
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"6 readings of " + target +
                                        " have no diurnal value: the base-station readings do "
                                        "not reach their times."}));

    // Each reading's row: a diurnal value within the base readings' span (the stray never
    // used), none after it.
    const std::string text = test::TempDir::Read(target);
    const std::string marker = DeletedValueMarker(AppExportFileSettings());
    ASSERT_NE(text.find("DIURNAL_1"), std::string::npos) << text;
    for (int s : {1, 10, 12, 15, 20, 21, 26}) {
        SCOPED_TRACE(s);
        char time[16];
        std::snprintf(time, sizeof time, "10:00:%02d.00", s);
        const std::size_t at = text.find(time);
        ASSERT_NE(at, std::string::npos) << text;
        const std::string row =
            text.substr(text.rfind("\r\n", at) + 2, at - text.rfind("\r\n", at) - 2);
        EXPECT_EQ(row.find(marker) != std::string::npos, s > 20) << row;
    }
    // At 10:00:10 the base is 48106 nT, from its neighbours at 10:00:08 and 10:00:12 alone; the
    // survey reads 48004.5 there (its tenth reading).
    const std::size_t at10 = text.find("10:00:10.00");
    const std::string row10 =
        text.substr(text.rfind("\r\n", at10) + 2, at10 - text.rfind("\r\n", at10) - 2);
    EXPECT_NE(row10.find("-101.500"), std::string::npos) << row10;
}

}  // namespace
}  // namespace tarvex
