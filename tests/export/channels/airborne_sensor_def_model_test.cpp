// The multi-channel export dialog's list and checks, without the window.
#include "export/channels/airborne_sensor_def_model.h"

#include <cstring>

#include <gtest/gtest.h>

#include "export/channels/channel_export.h"
#include "export/channels/channel_text.h"
#include "export/channels/export_channels_command.h"
#include "model/grid/grid.h"
#include "platform/progress.h"
#include "settings/settings.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "support/time_merged_set.h"

namespace tarvex::test {
namespace {

// Checks what the multi-channel export dialog's model offers and accepts, using small survey
// documents built in memory. A test makes its documents, gives one of them to the model and calls
// Build, then either reads the list or passes a choice to ExportNow. ExportNow checks the choice
// and leaves its results in the choice and the documents, and some tests hand that same choice to
// ExportChannels and read the files it wrote. The model can reach documents it was not given, so
// the documents a test holds are part of its input. Refusals are read from the scripted messages.
std::vector<std::string> Texts(const AirborneSensorDefModel& m) {
    std::vector<std::string> out;
    // Keeps the list order, so the comparisons below check the position of each entry as well as
    // its text.
    for (const auto& it : m.items()) out.push_back(it.text);
    return out;
}

// GoogleTest builds a new fixture for each test, so changed settings, recorded messages and
// written files do not carry over to the next one.
class SensorDefModel : public ::testing::Test {
protected:
    SensorDefModel() { ResetSettings(); }
    ScriptedMessages messages;
    TempDir dir;
};

TEST_F(SensorDefModel, TimeMergedListHidesLaybackWithoutTheSettingAndNamesDiurnalChannels) {
    auto gps = MakeGpsDocument({{0, 0, 100, 1}, {10, 0, 110, 1}});
    auto data = MakeDataDocument({"MAG", "DIURNAL_1"}, {{100, {1, 0}}, {110, {2, 0}}});
    // The document was made with two names. Lowering the count to one leaves MAG as the measured
    // channel and DIURNAL_1 at index 1, just past it, where the diurnal flag makes it count as a
    // diurnal channel.
    data->m_nChannelCount = 1;
    data->m_bDiurnalChannels = 1;
    auto base = MakeBaseDocument({{90, {5}}, {120, {6}}});
    AirborneSensorDefModel model(*data);
    ASSERT_TRUE(model.Build());
    // The model was built from the data document, yet it works on the GPS document, whose track
    // supplies the positions.
    EXPECT_EQ(gps.get(), &model.document());
    EXPECT_EQ((std::vector<std::string>{"X", "Y", "QUAL_IND", "DOP", "HEIGHT", "LINE", "MARK",
                                        "TIME", "DATE", "MAG", "DIURNAL_1"}),
              Texts(model));
    EXPECT_EQ("", model.warning());
}

// A sensor's offsets in the list: its right offset turned round, and an offset that shows as
// zero shows without a minus.
TEST_F(SensorDefModel, SensorOffsetsShowWithoutAMinusOnZero) {
    // Back goes to dx with its sign kept, right goes to dy with its sign turned: right 2.0 gives
    // dy=-2.00 and right -0.25 gives dy=0.25. In the third case -0.001 and the turned 0.004 both
    // round to zero at two decimals, where plain formatting would print -0.00.
    const struct {
        double back, right;
        const char* shown;
    } cases[] = {
        {1.0, 2.0, " dx=1.00 dy=-2.00"},
        {0.0, 0.0, " dx=0.00 dy=0.00"},
        {-0.001, 0.004, " dx=0.00 dy=0.00"},
        {-1.5, -0.25, " dx=-1.50 dy=0.25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        auto gps = MakeGpsDocument({{0, 0, 100, 1}, {10, 0, 110, 1}});
        TAdditionalShift bird;
        std::strcpy(bird.m_szName, "BIRD");
        bird.m_dBack = c.back;
        bird.m_dRight = c.right;
        gps->m_aAdditionalShifts = {bird};
        auto data = MakeDataDocument({"MAG"}, {{100, {1}}, {110, {2}}});
        AirborneSensorDefModel model(*data);
        ASSERT_TRUE(model.Build());
        const std::vector<std::string> texts = Texts(model);
        // Must be an ASSERT: with a shorter list the test has to stop here, before texts[0] and
        // texts[1] are read out of range.
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[0], std::string("BIRD_X") + c.shown);
        EXPECT_EQ(texts[1], std::string("BIRD_Y") + c.shown);
    }
}

TEST_F(SensorDefModel, ColumnDocumentListAndXYRule) {
    auto doc = MakeDataDocument({"A", "B", "Station"}, {});
    doc->m_bNoSavePrompt = 0;
    doc->m_bXyzData = 1;
    AirborneSensorDefModel model(*doc);
    ASSERT_TRUE(model.Build());
    // Station was given as the third channel but is listed ahead of A and B. X, Y, Line, TIME and
    // DATE are added by the model.
    EXPECT_EQ((std::vector<std::string>{"X", "Y", "Line", "Station", "A", "B", "TIME", "DATE"}),
              Texts(model));
    // Index 1 is Y in the list checked above, so X stays selected alone.
    model.Select(1, false);
    TChannelExportChoice choice;
    choice.fileName = (dir / "c.dat").string();
    // The choice still has its default format, which falls under the rule that X and Y go
    // together. The same selection passes below once the format is text.
    EXPECT_FALSE(model.ExportNow(choice, false));
    EXPECT_EQ("Must select both X and Y for Geosoft or Surfer format", messages.last());
    choice.format = kFormatText;
    EXPECT_TRUE(model.ExportNow(choice, false));
    EXPECT_EQ(1, choice.exportX);
    EXPECT_EQ(0, choice.exportY);
}

TEST_F(SensorDefModel, SeparateFilesGetNumberedNamesInTheChosenFolder) {
    auto gps = MakeGpsDocument({{0, 0, 100, 1}, {10, 0, 110, 1}});
    auto a = MakeDataDocument({"MAG"}, {{100, {1}}});
    auto b = MakeDataDocument({"MAG"}, {{105, {1}}});
    auto c = MakeDataDocument({"COND"}, {{110, {1}}});
    // The instrument name the opener gives each document; c is of another kind.
    for (SurveyDoc* d : {a.get(), b.get()}) std::strcpy(d->m_szSourceName2, "T460");
    std::strcpy(c->m_szSourceName2, "T-410");
    // A different kind as well as a different name, so c is not numbered after the other two.
    c->m_nFileKind = a->m_nFileKind + 1;
    AirborneSensorDefModel model(*gps);
    ASSERT_TRUE(model.Build());
    TChannelExportChoice choice;
    // Only the folder and the .dat ending turn up in the separate names; "whatever" is dropped.
    choice.fileName = (dir / "whatever.dat").string();
    choice.separate = 1;
    ASSERT_TRUE(model.ExportNow(choice, false)) << messages.last();
    // a and b share the source name T460, so the second gets .1 before the extension. c is the
    // first of its name and gets no number.
    EXPECT_EQ((dir / "Export.T460.dat").string(), a->m_strExportFile);
    EXPECT_EQ((dir / "Export.T460.1.dat").string(), b->m_strExportFile);
    EXPECT_EQ((dir / "Export.T-410.dat").string(), c->m_strExportFile);

    // And the separate export writes one file per document.
    SilentProgress progress;
    EXPECT_EQ(1, ExportChannels(*gps, choice, progress)) << messages.last();
    // Finding the header at offset 0 means nothing precedes it. Each name is right-aligned in 12
    // characters and followed by a space.
    EXPECT_EQ(
        0u, TempDir::Read(a->m_strExportFile).find("           X            Y          MAG \r\n"));
    EXPECT_TRUE(std::filesystem::exists(b->m_strExportFile));
    EXPECT_EQ(
        0u, TempDir::Read(c->m_strExportFile).find("           X            Y         COND \r\n"));
}

// Two survey files of one kind give the same default name ("Export.<kind>.<ext>."): the
// second is numbered, so each document keeps its own file.
TEST_F(SensorDefModel, SeparateFilesOfOneKindNeverShareAName) {
    auto gps = MakeGpsDocument({{0, 0, 100, 1}, {10, 0, 110, 1}});
    // The two documents hold different values, so the reads at the end show whose rows went into
    // which file.
    auto a = MakeDataDocument({"MAG"}, {{100, {1234.5}}, {105, {1234.5}}});
    auto b = MakeDataDocument({"MAG"}, {{100, {5678.5}}, {105, {5678.5}}});
    // Both paths come down to mag.stn in the default name, so the second file takes -2. The
    // numbering by source name in the test above uses .1 instead.
    a->SetPathName((dir / "day1.survey.mag.stn").string());
    b->SetPathName((dir / "day2.survey.mag.stn").string());
    AirborneSensorDefModel model(*gps);
    ASSERT_TRUE(model.Build());
    TChannelExportChoice choice;
    choice.fileName = (dir / "whatever.dat").string();
    choice.separate = 1;
    ASSERT_TRUE(model.ExportNow(choice, false)) << messages.last();
    EXPECT_EQ((dir / "Export.mag.stn.dat").string(), a->m_strExportFile);
    EXPECT_EQ((dir / "Export.mag.stn-2.dat").string(), b->m_strExportFile);
    SilentProgress progress;
    EXPECT_EQ(1, ExportChannels(*gps, choice, progress)) << messages.last();
    EXPECT_NE(std::string::npos, TempDir::Read(a->m_strExportFile).find("1234.5"));
    EXPECT_NE(std::string::npos, TempDir::Read(b->m_strExportFile).find("5678.5"));
}

// No output of the export is an open document's file, nor another output of the run: the
// proposed name steps aside, a chosen one is refused with both files named.
TEST_F(SensorDefModel, OutputsNeverNameAnOpenDocumentOrEachOther) {
    auto gps = MakeGpsDocument({{0, 0, 100, 1}, {10, 0, 110, 1}});
    auto a = MakeDataDocument({"MAG"}, {{100, {1}}, {105, {2}}});
    // A real file with known text, so that the read after the refusal can show it was not
    // overwritten.
    const auto track = dir.Write("track.dat", "the user's track\r\n");
    gps->SetPathName(track.string());
    AirborneSensorDefModel model(*gps);
    ASSERT_TRUE(model.Build());
    // The proposal changes only when it would hit an open document's file: track.dat becomes
    // track-export.dat, while other.dat comes back as it was.
    EXPECT_EQ((dir / "track-export.dat").string(), model.ProposedName(track.string()));
    EXPECT_EQ((dir / "other.dat").string(), model.ProposedName((dir / "other.dat").string()));

    TChannelExportChoice choice;
    // The extra "./" spells the same file differently, so comparing the names as plain strings
    // would miss the clash. The message repeats the chosen spelling.
    choice.fileName = (dir / "./track.dat").string();
    EXPECT_FALSE(model.ExportNow(choice, true));
    EXPECT_EQ("The output file " + choice.fileName + " is the file of the open document " +
                  track.string() + ".",
              messages.last());
    EXPECT_EQ("the user's track\r\n", TempDir::Read(track));

    // The profile list is named after the export with ".lst": never the export itself.
    gps->m_bExportProfile = 1;
    choice.format = kFormatSurfer;
    // An export called out.dat would have its list in out.lst, a second file. Here the export
    // already ends in .lst, so both outputs come to the same name.
    choice.fileName = (dir / "out.lst").string();
    EXPECT_FALSE(model.ExportNow(choice, true));
    EXPECT_NE(std::string::npos, messages.last().find("Two outputs of this run are one file"))
        << messages.last();
}

TEST_F(SensorDefModel, CoordinatePairsAreStoredAsSurferAndShownAsSurferThreeColumn) {
    auto gps = MakeGpsDocument({{0, 0, 100, 1}, {10, 0, 110, 1}});
    auto a = MakeDataDocument({"MAG"}, {{100, {1}}, {105, {2}}});
    AirborneSensorDefModel model(*gps);
    ASSERT_TRUE(model.Build());
    TChannelExportChoice choice;
    choice.fileName = (dir / "p.dat").string();
    choice.format = kFormatSurfer;
    choice.coordinatePairs = 1;
    ASSERT_TRUE(model.ExportNow(choice, false));
    SilentProgress progress;
    EXPECT_EQ(1, ExportChannels(*gps, choice, progress)) << messages.last();
    // Coordinate pairs have no format number of their own: the stored format stays Surfer and a
    // separate flag on the document marks the pairs. ShownChannelFormat puts the two together
    // again for display.
    EXPECT_EQ(kFormatSurfer, gps->m_pGrid->m_export.m_nFileFormat);
    EXPECT_EQ(1, gps->m_bCoordinatePairs);
    const ChannelFormatChoice shown = ShownChannelFormat(*gps);
    EXPECT_TRUE(shown.coordinatePairs);
    EXPECT_EQ("Surfer 3 column", shown.text);
    const std::string text = TempDir::Read(dir / "p.dat");
    // The reading at 105 lies halfway between the positions at 100 (x 0) and 110 (x 10), which
    // gives 5.000. Lines in this layout end in a bare newline.
    EXPECT_EQ(
        "X                  Y              Data\n0.000 0.000 1.0000000\n5.000 0.000 2.0000000\n",
        text);
}

// The dialog shows the stored format where the channel export offers it, and its first line
// (Surfer) for any other number: the column export's, a KVR database's or an edited file's.
TEST_F(SensorDefModel, AStoredFormatTheChannelExportDoesNotOfferShowsItsFirstLine) {
    auto gps = MakeGpsDocument({{0, 0, 100, 1}, {10, 0, 110, 1}});
    struct Case {
        int stored;
        const char* shown;
    };
    // The KVR format is a known one that this export does not offer, the next free number belongs
    // to no format, and -1 is below the valid range. All three fall back to Surfer.
    const Case cases[] = {
        {kFormatSurfer, "Surfer"},
        {kFormatGeosoft, "Geosoft"},
        {kFormatText, "Text (Space Delimited)"},
        {kFormatKvr, "Surfer"},
        {ExportFormats().NextFreeNumber(), "Surfer"},
        {-1, "Surfer"},
    };
    for (const Case& c : cases) {
        gps->m_pGrid->m_export.m_nFileFormat = c.stored;
        const ChannelFormatChoice shown = ShownChannelFormat(*gps);
        EXPECT_EQ(c.shown, shown.text) << c.stored;
        // The pairs flag was not set on this document, so even a stored Surfer format is shown as
        // plain Surfer, not as the three-column kind.
        EXPECT_FALSE(shown.coordinatePairs) << c.stored;
    }
}

}  // namespace
}  // namespace tarvex::test
