// The number fields of dialogs that the map window's menus open, tried through the menus
// as a user opens them: while a field is refused the survey, its file and the settings stay
// as they were.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/mdi.h>

#include "gui/command_ids.h"
#include "kvr/ui/kvr_field_reconstruction_dlg.h"
#include "model/containers/position_array.h"
#include "number_field_cases.h"
#include "settings/settings.h"
#include "support/ui/menu_choice.h"
#include "support/ui/press_button.h"
#include "support/ui/program_fixture.h"
#include "views/map/ui/map_view.h"

namespace tarvex {
namespace {

using test::NumberDialog;
using test::Takes;

// Reads in binary mode so that a comparison sees the bytes exactly as stored; a file that cannot
// be opened gives an empty string, the same as an empty file.
std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class MapNumberFields : public test::ProgramFixture {
protected:
    void OpenMap() {
        doc = OpenStation("map.stn", 0);
        ASSERT_NE(doc, nullptr);
        auto* map = dynamic_cast<CTarvex96View*>(doc->GetFirstView());
        ASSERT_NE(map, nullptr);
        child = Activate(map);
        ASSERT_NE(child, nullptr);
        survey = Bytes(dir.path() / "map.stn");
        // Drops whatever modified mark the opening left, so that a mark found later can only come
        // from the command under test.
        doc->Modify(false);
    }
    // Chooses the command; the dialog it opens gets the table (after what the user does
    // first, if anything), then Cancel.
    void TryThroughMenu(int command, const std::string& label, const NumberDialog& spec,
                        const std::function<void(wxDialog&)>& first = nullptr) {
        // Without this flag a command that opens no dialog would pass the test, since the lambda
        // below would never run and no field would be tried.
        bool opened = false;
        dialogs.answer = wxID_CANCEL;
        dialogs.inspect = [&](wxDialog& d) {
            opened = true;
            // The user's first action runs before the table does, so the fields' starting texts
            // and the held state already include its effect.
            if (first) first(d);
            test::TryNumberFields(d, spec, messages);
        };
        test::ChooseMenuItem(*child, command, label);
        EXPECT_TRUE(opened) << label;
        // The lambda refers to locals of this call, so it must be gone before the call returns.
        dialogs.inspect = nullptr;
    }
    void ExpectNothingChanged() {
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(Bytes(dir.path() / "map.stn"), survey);
        // Counts the directory's entries: the survey is the one file allowed there, so a settings
        // or result file written next to it makes the count 2.
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
            ++files;
        EXPECT_EQ(files, 1u) << "a file was written beside the survey";
    }

    CTarvex96Doc* doc = nullptr;
    wxMDIChildFrame* child = nullptr;
    std::string survey;
};

TEST_F(MapNumberFields, GpsOffset) {
    OpenMap();
    // The command is there for GPS surveys read from a foreign file.
    doc->m_bGeographic = 1;
    doc->m_bNoSavePrompt = 1;
    const TPositionArray& p = *doc->m_pPositionArray;
    // Copied before the menu is used, because p refers to the live array and would show a changed
    // offset on both sides of the comparison.
    const double timeOffset = p.m_dPositionTimeOffset;
    // Here 2 and 9999 are taken, while 1, 10000 and 2.5 are refused. Good values are accepted with
    // OK too, but the run ends in Cancel, so the document must still be as it was.
    TryThroughMenu(cmd::kGpsOffset, "GPS offset",
                   {"GPS offset",
                    {{"GPS clock bias (in secs)", Takes::Range, -1e12, 1e12},
                     {"Points to look backward", Takes::WholeRange, 2, 9999},
                     {"Points to look forward", Takes::WholeRange, 2, 9999}},
                    wxID_OK,
                    nullptr});
    EXPECT_EQ(p.m_dPositionTimeOffset, timeOffset);
    ExpectNothingChanged();
}

TEST_F(MapNumberFields, MapOffset) {
    OpenMap();
    TryThroughMenu(cmd::kMapOffset, "Map Offset Between lines",
                   {"Map Offset Setting",
                    {{"Half distance between first and second lines", Takes::Number}},
                    wxID_OK,
                    nullptr});
    // The table has had 0, -1e300 and 1e300 accepted by the dialog; the final Cancel must keep
    // them all from the array.
    EXPECT_EQ(doc->m_pPositionArray->m_dLineOffset, 0.0);
}

TEST_F(MapNumberFields, KvrFieldReconstruction) {
    OpenMap();
    // A copy, not a reference: the checks at the end compare the document with what it held before
    // the dialog opened.
    const TKvrReconstructionSetup setup = doc->m_KvrReconstruction;
    auto held = [](wxDialog& d) {
        // A cast to a reference throws if the menu opened some other dialog, so the wrong one
        // cannot be tried unnoticed.
        const auto& s = dynamic_cast<CKVRFieldRecontructionDlg&>(d);
        std::ostringstream out;
        out << s.m_setup.m_dLag << ' ' << s.m_setup.m_dVerticalSeparation << ' '
            << s.m_setup.m_dLeftMargin << ' ' << s.m_setup.m_dRightMargin << ' '
            << s.m_anLines.size();
        return out.str();
    };
    // Each margin is refused at -0.001 and 100.001, just past its bounds. The size of the line
    // list is part of the held text, so a refused OK may not change how many lines it has either.
    TryThroughMenu(cmd::kReconstructField, "Reconstruct Magnetic Field",
                   {"KVR field reconstruction",
                    {{"Master-Slave Lag, meteres", Takes::Range, 10, 1000000},
                     {"Vertical separation, meteres", Takes::Range, 0, 1000000},
                     {"Left margin,%", Takes::Range, 0, 100},
                     {"Right margin,%", Takes::Range, 0, 100}},
                    wxID_OK,
                    held},
                   [](wxDialog& d) { test::PressButtonLabelled(d, "Select all"); });
    EXPECT_EQ(doc->m_KvrReconstruction.m_dLag, setup.m_dLag);
    EXPECT_EQ(doc->m_KvrReconstruction.m_dLeftMargin, setup.m_dLeftMargin);
    ExpectNothingChanged();
}

}  // namespace
}  // namespace tarvex
