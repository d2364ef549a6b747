// A damaged column file through File > Open, as a user meets it: the readings whose values
// are not numbers open flagged, the rows cut short are left out, and the open says both,
// naming the file and the first line of each.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "import/surfer/surfer_import_settings.h"
#include "import/ui/surfer_import_dlg.h"
#include "model/containers/reading_array.h"
#include "support/ui/file_open_choice.h"

namespace tarvex {
namespace {

class DamagedColumnFileOpen : public test::ProgramFixture {
protected:
    // The column choices are reached through a function and outlive the fixture, so they go back
    // to their defaults here; otherwise the next test would start with this file's columns.
    void TearDown() override {
        SurferImportSettings() = TSurferImportSettings();
        ProgramFixture::TearDown();
    }
};

TEST_F(DamagedColumnFileOpen, FlaggedValuesAndCutRowsAreTold) {
    const std::string path = dir.Write("survey.csv",
                                       "X,Y,TIME,DATE,LINE,MAG\n"
                                       "500000.0,4500000.0,10:00:00.00,05/12/10,1,51000.5\n"
                                       "500001.0,4500000.0,10:00:01.00,05/12/10,1,NaN\n"
                                       "500002.0,4500000.0,10:00:02.00,05/12/10,1,\n"
                                       "500003.0,4500000.0,10:00:0\n"
                                       "500004.0,4500000.0,10:00:04.00,05/12/10,1,51004.5\n")
                                 .string();
    dialogs.answer = wxID_OK;
    dialogs.inspect = [](wxDialog& dialog) {
        // The hook takes a plain wxDialog, so the cast picks out the column dialog and leaves
        // another kind untouched.
        auto* d = dynamic_cast<CSurferImportDlg*>(&dialog);
        if (!d) return;
        // Column indexes count from 0, while the number in a channel's label counts from 1: MAG is
        // index 5 but is named "6: MAG".
        d->m_iXColumn = 0;
        d->m_iYColumn = 1;
        d->m_iTimeColumn = 2;
        d->m_iDateColumn = 3;
        d->m_iLineColumn = 4;
        d->m_bDontUseLines = 0;
        d->m_nTimeFormat = 0;
        d->m_astrChannels = {"6: MAG"};
        d->m_iHowToLoad = kSurferDataOnly;
    };
    const std::size_t before = manager.GetDocumentsVector().size();
    test::ChooseInFileOpen(*this, {{path}, "column-file"});
    dialogs.inspect = nullptr;
    ASSERT_EQ(manager.GetDocumentsVector().size(), before + 1) << messages.last();
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{
                  "1 line of " + path +
                      " was left out: it cannot be read whole; the first is line 5 "
                      "\"500003.0,4500000.0,10:00:0\": it is cut: it has 3 of its 6 fields.",
                  "2 lines of " + path +
                      " hold values that are not numbers: they are flagged; the first is line 3 "
                      "\"500001.0,4500000.0,10:00:01.00,05/12/10,1,NaN\": its MAG \"NaN\" is not "
                      "a number."}));
    auto* doc = dynamic_cast<CTarvex96Doc*>(manager.GetDocumentsVector().back());
    ASSERT_NE(doc, nullptr);
    const TReadingArray& r = *doc->m_pReadingArray;
    // Last index 3 means four readings: five data rows less the cut one. The two bad values keep
    // their places in the array.
    ASSERT_EQ(r.GetLastIndex(), 3);
    // Newest first: the rows of 10:00:04, :02, :01 and :00.
    const int flagged[] = {0, 1, 1, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r.GetValueFlag(i, 0), flagged[i]) << i;
    // Values are stored in thousandths, so 51004.5 in the file is 51004500 here; index 0 is the
    // file's last row.
    EXPECT_EQ(r.GetValue(0, 0), 51004500.0);
    EXPECT_EQ(r.GetValue(3, 0), 51000500.0);
}

}  // namespace
}  // namespace tarvex
