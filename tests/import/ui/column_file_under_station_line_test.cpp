// A column file chosen in File > Open under the station-file line, while a GPS track is
// open: "Open it as the kind of file it is?" answered Yes does what the column-file line
// does. The file's line of column names keeps it from passing for a logger's log, and the
// column dialog's own choice (readings only, beside the track) decides whether it opens.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "import/surfer/surfer_import_settings.h"
#include "import/ui/surfer_import_dlg.h"
#include "model/document/run_session.h"
#include "support/ui/program_fixture.h"

namespace tarvex {
namespace {

// A track east along y = 4500020, one fix a second.
std::string TrackFile() {
    std::string text = "X Y TIME DATE\n";
    char row[96];
    for (int k = 0; k < 20; ++k) {
        std::snprintf(row, sizeof row, "%.2f 4500020.00 10:00:%02d 03/15/05\n", 500010.0 + k, k);
        text += row;
    }
    return text;
}

// Readings under a line of column names, each row led by a space as a column
// export pads its numbers.
std::string ReadingsFile() {
    std::string text = "X Y MAG1 MAG2 ALT TIME DATE\n";
    char row[128];
    for (int k = 2; k < 18; ++k) {
        std::snprintf(row, sizeof row, " %.2f 4500020.00 %.1f %.1f %.1f 10:00:%02d 03/15/05\n",
                      500010.0 + k, 48000.0 + k, 48010.0 - k, 30.0 + k, k);
        text += row;
    }
    return text;
}

class ColumnFileUnderStationLine : public test::ProgramFixture {
protected:
    void TearDown() override {
        SurferImportSettings() = TSurferImportSettings();
        ProgramFixture::TearDown();
    }
    // The column dialog answered with the columns and how to load them.
    void AnswerColumnDialog(bool positions) {
        dialogs.answer = wxID_OK;
        dialogs.inspect = [positions](wxDialog& dialog) {
            auto* d = dynamic_cast<CSurferImportDlg*>(&dialog);
            if (!d) return;
            d->m_iXColumn = positions ? 0 : -1;
            d->m_iYColumn = positions ? 1 : -1;
            d->m_bLonLat = 0;
            d->m_iTimeColumn = positions ? 2 : 5;
            d->m_iDateColumn = positions ? 3 : 6;
            d->m_astrChannels = positions
                                    ? std::vector<std::string>{}
                                    : std::vector<std::string>{"3: MAG1", "4: MAG2", "5: ALT"};
            d->m_iHowToLoad = positions ? kSurferPositionsOnly : kSurferDataOnly;
            d->m_bDontUseLines = 1;
        };
    }
};

TEST_F(ColumnFileUnderStationLine, YesOpensItAsTheColumnFileLineDoes) {
    AnswerColumnDialog(true);
    ASSERT_NE(
        Open(OpenRequest::UnderLine(dir.Write("track.dat", TrackFile()).string(), "column-file")),
        nullptr);
    ASSERT_TRUE(ThisRun().gpsDocumentOpen);

    AnswerColumnDialog(false);
    dialogs.titles.clear();
    messages.Clear();
    messages.Answer(MsgAnswer::Yes);
    CTarvex96Doc* readings =
        Open(OpenRequest::UnderLine(dir.Write("air.dat", ReadingsFile()).string(), "t430-ascii"));
    ASSERT_NE(readings, nullptr) << messages.last();
    EXPECT_EQ(
        messages.texts(),
        (std::vector<std::string>{"air.dat is not of the kind chosen in File > Open (T-430/431/420 "
                                  "Ascii Files (*.stn)).\n\nOpen it as the kind of file it is?"}));
    EXPECT_EQ(dialogs.titles.size(), 1u) << "the column dialog, once";
    ASSERT_EQ(readings->m_nChannelCount, 3);
    EXPECT_NE(std::string(readings->m_aChannelNames[0]).find("MAG1"), std::string::npos)
        << readings->m_aChannelNames[0];
    EXPECT_NE(std::string(readings->m_aChannelNames[2]).find("ALT"), std::string::npos)
        << readings->m_aChannelNames[2];
}

}  // namespace
}  // namespace tarvex
