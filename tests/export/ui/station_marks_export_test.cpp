// File > Export of a station survey whose readings are spread between marks, in the window:
// the readings taken at a line's end mark are written there, and the export names the line
// whose readings it cannot place (its first mark was cut from the file).
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/mdi.h>

#include "export/ui/sensor_definition_dlg.h"
#include "gui/command_ids.h"
#include "instruments/station/station_line_writer.h"
#include "support/temp_dir.h"
#include "support/ui/menu_choice.h"
#include "support/ui/program_fixture.h"

namespace tarvex {
namespace {

StationTime TenPast(int second) { return StationTime{10, second / 60, second % 60, 0, 6, 15, 3}; }

// Three lines newest first, each of a start mark and an end mark two seconds later with a
// reading every second, each mark line above the reading of its time; line 1's start mark
// cut out when `cut`.
std::string SpreadSurvey(bool cut) {
    std::string text = "99 1 0\r\n";
    for (int l = 3; l >= 1; --l) {
        for (const int mark : {1, 0}) {
            const int t = 10 * l + 2 * mark;
            if (!(cut && l == 1 && mark == 0)) {
                StationMark m;
                m.flag = 4;  // readings spread between marks
                m.x = 500000 + mark * 10;
                m.y = 6000000 + l * 100;
                m.line = l;
                m.mark = mark;
                m.counter = mark + 1;
                AppendMarkLine(text, StationLayout::FixedColumns, m, TenPast(t));
            }
            AppendReadingLine(text, StationLayout::FixedColumns, 48000 + t, 47000, TenPast(t), 0);
            if (mark == 1)
                AppendReadingLine(text, StationLayout::FixedColumns, 48000 + t - 1, 47000,
                                  TenPast(t - 1), 0);
        }
    }
    return text;
}

class StationMarksExportInTheWindow : public test::ProgramFixture {};

TEST_F(StationMarksExportInTheWindow, EveryReadingIsWrittenOrTheLineNamed) {
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "line 1's first mark cut" : "whole");
        CTarvex96Doc* survey =
            Open(dir.Write(cut ? "cut.stn" : "whole.stn", SpreadSurvey(cut)).string());
        ASSERT_NE(survey, nullptr) << messages.last();
        messages.Clear();
        std::string target;
        dialogs.answer = CSensorDefinition::kIdExportNow;
        dialogs.inspect = [&](wxDialog& d) {
            if (auto* setup = dynamic_cast<CSensorDefinition*>(&d))
                target = setup->Result().fileName;
        };
        wxMDIChildFrame* child = Activate(survey->GetFirstView());
        ASSERT_NE(child, nullptr);
        test::ChooseMenuItem(*child, cmd::kFileExport, "Export");
        dialogs.inspect = nullptr;
        dialogs.answer = wxID_CANCEL;
        ASSERT_FALSE(target.empty());
        const std::string text = test::TempDir::Read(target);
        const long rows = std::count(text.begin(), text.end(), '\n') - 1;
        if (!cut) {
            EXPECT_EQ(rows, 9);
            EXPECT_EQ(messages.texts(), std::vector<std::string>{});
        } else {
            EXPECT_EQ(rows, 7);
            EXPECT_EQ(messages.texts(),
                      std::vector<std::string>{
                          "2 readings of line 1 were left out of " + target +
                          " for want of a second mark: readings are spread between two marks "
                          "of a line, and these lie outside their line's marks, at no mark's "
                          "time."});
        }
    }
}

}  // namespace
}  // namespace tarvex
