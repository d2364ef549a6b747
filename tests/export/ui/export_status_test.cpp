// The end of an export as the user sees it in the main window: File > Export says in the
// status bar where the file went, and only when a file went there.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/mdi.h>
#include <wx/statusbr.h>

#include "export/ui/resv_geometry_dlg.h"
#include "export/ui/sensor_definition_dlg.h"
#include "gui/command_ids.h"
#include "gui/lat_lon_file_dlg.h"
#include "support/resistivity_survey.h"
#include "support/ui/menu_choice.h"
#include "support/ui/program_fixture.h"

namespace tarvex {
namespace {

class ExportStatus : public test::ProgramFixture {
protected:
    void TearDown() override {
        CLatLonFileDlg::TestAnswer() = nullptr;
        ProgramFixture::TearDown();
    }
    std::string StatusText() const { return frame->GetStatusBar()->GetStatusText(0).utf8_string(); }
    // File > Export of the survey's map window.
    void FileExport(CTarvex96Doc& doc) {
        wxMDIChildFrame* child = Activate(doc.GetFirstView());
        ASSERT_NE(child, nullptr);
        test::ChooseMenuItem(*child, cmd::kFileExport, "Export");
    }
};

TEST_F(ExportStatus, AMagneticSurveysColumnFileSaysWhereItWentAndOnlyThen) {
    CTarvex96Doc* doc = OpenStation("survey.stn", 0);
    ASSERT_NE(doc, nullptr);
    const struct {
        const char* what;
        int answer;
        bool folderInTheWay;  // the target is a folder: the export fails
        bool told;
    } cases[] = {
        {"cancelled in the dialog", wxID_CANCEL, false, false},
        {"the file cannot be written", CSensorDefinition::kIdExportNow, true, false},
        {"written", CSensorDefinition::kIdExportNow, false, true},
        {"written again over the first", CSensorDefinition::kIdExportNow, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frame->SetStatusText("", 0);
        std::string target;
        dialogs.answer = c.answer;
        dialogs.inspect = [&](wxDialog& d) {
            if (auto* setup = dynamic_cast<CSensorDefinition*>(&d))
                target = setup->Result().fileName;
        };
        if (c.folderInTheWay) std::filesystem::create_directory(dir / "survey.dat");
        FileExport(*doc);
        if (c.folderInTheWay) std::filesystem::remove(dir / "survey.dat");
        ASSERT_EQ(target, (dir / "survey.dat").string());
        EXPECT_EQ(StatusText(), c.told ? "Exported to " + target : "");
        EXPECT_EQ(std::filesystem::is_regular_file(target), c.told);
        messages.Clear();
    }
}

// "Exported to" tells of the last export of the window it was shown in: it goes when the next
// File > Export is cancelled, and another document's window never shows it.
TEST_F(ExportStatus, TheMessageGoesWithTheNextCommandAndStaysWithItsDocument) {
    CTarvex96Doc* first = OpenStation("survey.stn", 0);
    ASSERT_NE(first, nullptr);
    auto exportAnswering = [&](int answer) {
        dialogs.answer = answer;
        FileExport(*first);
        wxTheApp->ProcessIdle();
    };
    exportAnswering(CSensorDefinition::kIdExportNow);
    const std::string told = "Exported to " + (dir / "survey.dat").string();
    ASSERT_EQ(StatusText(), told);
    exportAnswering(wxID_CANCEL);
    EXPECT_EQ(StatusText(), "") << "after a cancelled export";

    exportAnswering(CSensorDefinition::kIdExportNow);
    ASSERT_EQ(StatusText(), told);
    CTarvex96Doc* second = OpenStation("other.stn", 0);
    ASSERT_NE(second, nullptr);
    Activate(second->GetFirstView());
    wxTheApp->ProcessIdle();
    EXPECT_EQ(StatusText(), "") << "in the other document's window";
}

TEST_F(ExportStatus, AResistivitySurveysColumnFileSaysWhereItWent) {
    CTarvex96Doc* doc = Open(dir.Write("lines.stn", test::ResistivityStationFile()).string());
    ASSERT_NE(doc, nullptr);
    const std::string out = (dir / "lines.dat").string();
    CLatLonFileDlg::TestAnswer() = [&](CLatLonFileDlg& save) {
        save.m_strPathName = out;
        return wxID_OK;
    };
    dialogs.answer = wxID_OK;
    dialogs.inspect = [](wxDialog& d) {
        if (auto* lines = dynamic_cast<CResvGeomtryDlg*>(&d)) {
            lines->OnToggleAll();
            lines->OnOkButton();
        }
    };
    FileExport(*doc);
    ASSERT_TRUE(std::filesystem::exists(out));
    EXPECT_EQ(StatusText(), "Exported to " + out);
}

}  // namespace
}  // namespace tarvex
