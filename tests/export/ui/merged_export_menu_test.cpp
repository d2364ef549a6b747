// File > Export of a GPS map with a data file recorded against it, made as a user makes it:
// both files opened through File > Open and the column dialog, the sensor defined and the
// offset mode set through Gps > GPS offset, then the map's File > Export answered with
// Surfer. The written header must name every column the rows write, and a single sensor's
// positions taken as they are must be the plain X Y that other programs look for.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/mdi.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "export/ui/airborne_sensor_def.h"
#include "gui/command_ids.h"
#include "import/surfer/surfer_import_settings.h"
#include "import/ui/surfer_import_dlg.h"
#include "model/containers/position_array.h"
#include "model/document/open_context.h"
#include "positioning/ui/gps_offset_dlg.h"
#include "support/ui/menu_choice.h"
#include "support/ui/press_button.h"
#include "support/ui/program_fixture.h"
#include "support/ui/when_shown.h"

namespace tarvex {
namespace {

// A track on a bearing of 30 degrees, two fixes a second for 20 s, in UTM metres.
std::string TrackFile() {
    std::string text = "X Y TIME DATE\n";
    char row[128];
    for (int k = 0; k <= 40; ++k) {
        const double along = 0.75 * k;  // 1.5 m/s
        std::snprintf(row, sizeof row, "%.2f %.2f 10:00:%02d.%02d 03/15/05\n", 500010.0 + along * 0.5,
                      4500020.0 + along * std::sqrt(0.75), k / 2, k % 2 * 50);
        text += row;
    }
    return text;
}

// Magnetometer readings five times a second inside the track's time.
std::string ReadingsFile() {
    std::string text = "TIME DATE MAG\n";
    char row[128];
    for (int k = 5; k < 95; ++k) {
        std::snprintf(row, sizeof row, "10:00:%02d.%02d 03/15/05 %.2f\n", k / 5, k % 5 * 20, 48000.0 + 0.1 * k);
        text += row;
    }
    return text;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> std::quoted(w);) words.push_back(w);
    return words;
}

class MergedExportMenu : public test::ProgramFixture {
protected:
    void TearDown() override {
        SurferImportSettings() = TSurferImportSettings();
        ProgramFixture::TearDown();
    }

    // File > Open of a column file, its dialog answered with the columns and how to load it.
    CTarvex96Doc* OpenColumns(const std::string& name, const std::string& text, int loadMode) {
        OpenState().m_bOpenSurfer = 1;
        dialogs.answer = wxID_OK;
        dialogs.inspect = [loadMode](wxDialog& dialog) {
            auto* d = dynamic_cast<CSurferImportDlg*>(&dialog);
            if (!d) return;
            const bool positions = loadMode == kSurferPositionsOnly;
            d->m_iXColumn = positions ? 0 : -1;
            d->m_iYColumn = positions ? 1 : -1;
            d->m_bLonLat = 0;
            d->m_iTimeColumn = positions ? 2 : 0;
            d->m_iDateColumn = positions ? 3 : 1;
            d->m_astrChannels = positions ? std::vector<std::string>{} : std::vector<std::string>{"3: MAG"};
            d->m_iHowToLoad = loadMode;
            d->m_bDontUseLines = 1;
        };
        CTarvex96Doc* doc = Open(dir.Write(name, text).string());
        dialogs.answer = wxID_CANCEL;
        dialogs.inspect = nullptr;
        return doc;
    }

    // Gps > GPS offset: one sensor BIRD 1 m back and 2 m to the right, positions taken
    // along the direction of motion (offset mode 0) or as they are (offset mode 1).
    void DefineOneSensor(wxMDIChildFrame& map, bool trackDirection) {
        dialogs.answer = wxID_OK;
        dialogs.inspect = [trackDirection](wxDialog& d) {
            if (auto* list = dynamic_cast<CMultPositionsDlg*>(&d)) {
                if (list->m_list->IsEmpty()) {  // the next survey opened starts with the last sensors
                    list->m_name->SetValue("BIRD");
                    list->m_x->SetValue("1");
                    list->m_y->SetValue("2");
                    test::PressButton(*list, CMultPositionsDlg::kIdAdd);
                }
                test::PressButton(*list, wxID_OK);
                return;
            }
            auto& offsets = dynamic_cast<CGpsOffsetDlg&>(d);
            test::PressButton(offsets, CGpsOffsetDlg::kIdMultipleOffsets);
            offsets.m_bTrackDirection = trackDirection ? 1 : 0;
        };
        test::ChooseMenuItem(map, cmd::kGpsOffset, "GPS offset");
        dialogs.answer = wxID_CANCEL;
        dialogs.inspect = nullptr;
    }

    // File > Export of the map: every field chosen, Surfer, written to `path`.
    void ExportAsSurfer(wxMDIChildFrame& map, const std::string& path) {
        dialogs.answer = wxID_NONE;  // the export dialog shows and is answered inside its loop
        test::WhenShown<CAirborneSensorDef>([path](CAirborneSensorDef& d) {
            auto* format = static_cast<wxChoice*>(d.FindWindow(CAirborneSensorDef::kIdFormat));
            format->SetSelection(0);
            wxCommandEvent chosen(wxEVT_CHOICE, CAirborneSensorDef::kIdFormat);
            chosen.SetInt(0);
            d.ProcessWindowEvent(chosen);
            EXPECT_EQ(format->GetStringSelection(), "Surfer");
            for (unsigned i = 0; i < d.fields()->GetCount(); ++i) d.fields()->SetSelection(static_cast<int>(i));
            static_cast<wxTextCtrl*>(d.FindWindow(CAirborneSensorDef::kIdFileName))->SetValue(path);
            test::PressButton(d, CAirborneSensorDef::kExportNow);
            if (d.IsModal()) d.EndModal(wxID_CANCEL);  // refused: the test fails on the missing file
        });
        test::ChooseMenuItem(map, cmd::kFileExport, "Export");
        dialogs.answer = wxID_CANCEL;
    }
};

TEST_F(MergedExportMenu, OneSensorTakenAsItIsIsHeadedPlainXYAndEveryRowFitsTheHeader) {
    struct Case {
        bool trackDirection;
        int offsetMode;
        const char* x;
        const char* y;
    };
    const Case cases[] = {
        {false, 1, "X", "Y"},
        {true, 0, "BIRD_X", "BIRD_Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("offset mode " + std::to_string(c.offsetMode));
        CTarvex96Doc* gps = OpenColumns("track.dat", TrackFile(), kSurferPositionsOnly);
        ASSERT_NE(gps, nullptr) << messages.last();
        CTarvex96Doc* mag = OpenColumns("mag.dat", ReadingsFile(), kSurferDataOnly);
        ASSERT_NE(mag, nullptr) << messages.last();
        ASSERT_NE(gps->m_pPositionArray, nullptr);
        // The readings' window opened last takes the focus once its activation is handled.
        wxYield();
        wxMDIChildFrame* map = Activate(gps->GetFirstView());
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(manager.GetCurrentView(), gps->GetFirstView());

        DefineOneSensor(*map, c.trackDirection);
        ASSERT_EQ(gps->m_pPositionArray->m_nOffsetMode, c.offsetMode);
        ASSERT_EQ(gps->m_aAdditionalShifts.size(), 1u);

        const auto out = dir / ("merged" + std::to_string(c.offsetMode) + ".dat");
        ExportAsSurfer(*map, out.string());
        std::ifstream written(out);
        ASSERT_TRUE(written) << "not written; last message: " << messages.last();
        std::string header, row;
        ASSERT_TRUE(std::getline(written, header));
        const std::vector<std::string> names = Words(header);
        ASSERT_GE(names.size(), 3u) << header;
        EXPECT_EQ(names[0], c.x) << header;
        EXPECT_EQ(names[1], c.y) << header;
        EXPECT_EQ(std::count(names.begin(), names.end(), "MAG"), 1) << header;
        int rows = 0;
        for (; std::getline(written, row); ++rows) EXPECT_EQ(Words(row).size(), names.size()) << row;
        EXPECT_GT(rows, 10);
        manager.CloseDocuments(true);
    }
}

}  // namespace
}  // namespace tarvex
