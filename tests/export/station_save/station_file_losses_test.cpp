// A station file holds two channels (the reader makes their difference again) and, for a
// survey, its positions. A save that would leave out anything else names it first, and a
// No leaves the file on disk as it was.
#include "export/station_save/station_file_losses.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "export/station_save/stn_save.h"
#include "instruments/station/import_430_ascii.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "platform/progress.h"
#include "support/export/survey_builder.h"
#include "support/importer_fixture.h"
#include "support/station/sample_station.h"

namespace tarvex {
namespace {

// A document of `channels` named channels (values in nT) over three readings, each value of
// channel c being 48000 + 10 c + r, or with channel 2 the difference of the first two.
struct ChannelSurvey : test::SurveyBuilder {
    ChannelSurvey(int kind, std::vector<std::string> names, bool thirdIsDifference, bool positions)
        : SurveyBuilder(kind) {
        const int n = static_cast<int>(names.size());
        doc.m_nChannelCount = n;
        for (int c = 0; c < n; ++c) doc.SetChannelNameAndLabel(c, names[c]);
        for (int r = 0; r < 3; ++r) {
            std::vector<double> v;
            for (int c = 0; c < n; ++c) v.push_back(1000.0 * (48000 + 10 * c + r));
            if (thirdIsDifference && n > 2) v[2] = v[1] - v[0];
            doc.m_pReadingArray->Add(
                TReading(doc.m_pSensorArray.get(), 0, n, v.data(), test::SurveyTime(r), -1));
            if (positions) AddPosition(1, r, 500000.0, 4500000.0 + r, r + 0.5, 1);
        }
        if (positions) AddLine(0, 2);
    }
};

TEST(StationFileLosses, WhatTheFileCannotHoldIsNamed) {
    struct Case {
        const char* what;
        int kind;
        std::vector<std::string> names;
        bool thirdIsDifference, positions;
        std::vector<std::string> lost;
        bool noPositions;
    };
    const Case cases[] = {
        {"two channels", kDocMappedSurvey, {"TOP", "BOTTOM"}, false, true, {}, false},
        {"the station file's difference",
         kDocMappedSurvey,
         {"TOP", "BOTTOM", "GRAD"},
         true,
         true,
         {},
         false},
        {"a third channel of its own",
         kDocSimpleSurvey,
         {"MAG1", "MAG2", "ALT"},
         false,
         true,
         {"ALT"},
         false},
        {"five channels",
         kDocSimpleSurvey,
         {"MAG1", "MAG2", "ALT", "X", "Y"},
         false,
         true,
         {"ALT", "X", "Y"},
         false},
        {"five channels, the third their difference",
         kDocSimpleSurvey,
         {"MAG1", "MAG2", "GRAD", "X", ""},
         true,
         true,
         {"X", "channel 5"},
         false},
        {"a log's readings without positions",
         kDocSimpleSurvey,
         {"BOTTOM", "TOP", "GRAD"},
         false,
         false,
         {"GRAD"},
         true},
        {"a base station has no positions", kDocBaseStation, {"BASE"}, false, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChannelSurvey s(c.kind, c.names, c.thirdIsDifference, c.positions);
        const StationFileLosses losses = StationFileLossesOf(s.doc);
        EXPECT_EQ(losses.channels, c.lost);
        EXPECT_EQ(losses.noPositions, c.noPositions);
    }
}

// A value flagged or changed on the third channel alone is an edit the file would lose.
TEST(StationFileLosses, AnEditOfTheDifferenceChannelIsALoss) {
    ChannelSurvey s(kDocMappedSurvey, {"TOP", "BOTTOM", "GRAD"}, true, true);
    EXPECT_FALSE(StationFileLossesOf(s.doc).Any());
    s.doc.m_pReadingArray->FlagValue(1, 0);  // the reader flags the difference with it
    s.doc.m_pReadingArray->FlagValue(1, 2);
    EXPECT_FALSE(StationFileLossesOf(s.doc).Any());
    s.doc.m_pReadingArray->FlagValue(2, 2);
    EXPECT_EQ(StationFileLossesOf(s.doc).channels, std::vector<std::string>{"GRAD"});

    ChannelSurvey scaled(kDocMappedSurvey, {"TOP", "BOTTOM", "GRAD"}, true, true);
    scaled.doc.m_pReadingArray->SetValue(0, 2, scaled.doc.m_pReadingArray->GetValue(0, 2) + 0.4);
    EXPECT_FALSE(StationFileLossesOf(scaled.doc).Any()) << "below the written thousandth";
    scaled.doc.m_pReadingArray->SetValue(0, 2, scaled.doc.m_pReadingArray->GetValue(0, 2) + 1.0);
    EXPECT_TRUE(StationFileLossesOf(scaled.doc).Any());
}

// A channel holding each reading's station number, as a "Line #" file gives it, is kept as the
// number of the mark owning the reading; a value no mark number holds would be lost.
TEST(StationFileLosses, StationNumbersTheMarksKeepAreNoLoss) {
    ChannelSurvey s(kDocStationSurvey, {"Mag", "Grad", "Station"}, false, true);
    for (int r = 0; r < 3; ++r) s.doc.m_pReadingArray->SetValue(r, 2, r);
    EXPECT_FALSE(StationFileLossesOf(s.doc).Any());
    s.doc.m_pReadingArray->SetValue(1, 2, 1.5);
    EXPECT_EQ(StationFileLossesOf(s.doc).channels, std::vector<std::string>{"Station"});
}

class StationSaveQuestion : public ::testing::Test, protected test::ImporterFixture {
protected:
    StationSaveQuestion() : ImporterFixture("t430-ascii", RegisterT430AsciiImporter) {}
    int Save(SurveyDoc& doc, const std::filesystem::path& path) {
        SilentProgress progress;
        return WriteStnFile(doc, path.string(), 1, progress);
    }
};

TEST_F(StationSaveQuestion, NoKeepsTheFileAndYesWritesWhatTheFileHolds) {
    ChannelSurvey s(kDocSimpleSurvey, {"MAG1", "MAG2", "ALT", "X", "Y"}, false, true);
    const auto path = tmp.Write("air.stn", "what was there before\r\n");
    messages.Answer(MsgAnswer::No);
    EXPECT_EQ(Save(s.doc, path), 0);
    EXPECT_EQ(test::TempDir::Read(path), "what was there before\r\n");
    ASSERT_EQ(messages.requests().size(), 1u);
    const auto& asked = messages.requests()[0];
    EXPECT_EQ(asked.buttons, MsgButtons::YesNo);
    EXPECT_EQ(asked.defaultAnswer, MsgAnswer::No);
    EXPECT_NE(asked.text.find(path.string()), std::string::npos) << asked.text;
    EXPECT_NE(asked.text.find("These channels would be lost: ALT, X, Y."), std::string::npos)
        << asked.text;
    EXPECT_NE(asked.text.find("File > Export writes every channel."), std::string::npos);

    messages.Clear();
    messages.Answer(MsgAnswer::Yes);
    EXPECT_EQ(Save(s.doc, path), 1);
    const auto reopened = LoadDocument(path, test::StationLoad(kT430HeaderSimple));
    ASSERT_TRUE(reopened) << messages.last();
    EXPECT_EQ(reopened->m_pReadingArray->GetLastIndex(), 2);
    EXPECT_EQ(reopened->m_pReadingArray->GetValue(2, 1), 1000.0 * 48012);
}

// The readings of a log's airborne window, saved without the positions its map window holds:
// the user is told the file opens again only as a base station, and it does; the survey
// open's refusal of a file without marks stays.
TEST_F(StationSaveQuestion, ReadingsWithoutPositionsOpenAgainAsABaseStation) {
    ChannelSurvey s(kDocSimpleSurvey, {"MAG1", "MAG2"}, false, false);
    const auto path = tmp / "log.stn";
    messages.Answer(MsgAnswer::Yes);
    ASSERT_EQ(Save(s.doc, path), 1);
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_NE(messages.last().find("will open again only as a base station"), std::string::npos)
        << messages.last();
    EXPECT_EQ(messages.last().find("channels would be lost"), std::string::npos);

    messages.Clear();
    EXPECT_FALSE(LoadDocument(path, test::StationLoad(kT430HeaderSimple)));
    EXPECT_NE(messages.last().find("There are no positions in this file"), std::string::npos)
        << messages.last();
    const auto base = LoadDocument(path, test::StationLoad(kT430UserBase));
    ASSERT_TRUE(base) << messages.last();
    EXPECT_EQ(base->m_pReadingArray->GetLastIndex(), 2);
}

}  // namespace
}  // namespace tarvex
