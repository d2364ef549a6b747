#include "export/resistivity/inversion_export.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "export/resistivity/pseudosection.h"
#include "export/resistivity/resv_line_data.h"
#include "model/containers/field_note_array.h"
#include "model/containers/position_array.h"
#include "model/time/time_code.h"
#include "platform/progress.h"
#include "resv_survey_fixture.h"
#include "settings/export_file_settings.h"
#include "support/export/res3dinv_layout.h"
#include "support/fresh_app_state.h"
#include "support/golden_files.h"
#include "support/resistivity_fixture.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using test::ResvSurvey;

constexpr const char* kDescriptor = " UTM{-81.000000000 2 0.00000 0.00000 0.999600000 0}";

// Answers the three dialogs as a user would and remembers what they were shown.
class FakeDialogs final : public IResvInversionDialogs {
public:
    TResvExportChoice choice;
    std::string file;
    int divisor = 1;
    bool cancelFormat = false;
    TRes2dinvParams shownRes2dinv;
    TInterpexParams shownInterpex;
    int asked = 0;

    bool ChooseExportType(TResvExportChoice& c) override {
        ++asked;
        c = choice;
        return true;
    }
    bool EditInterpex(TInterpexParams& p) override {
        ++asked;
        shownInterpex = p;
        p.client = "Client Co";
        p.county = "North";
        p.project = "Dam";
        p.location = "Site 4";
        p.equipment = "Resivane";
        p.line = "L1";
        p.file = file;
        return !cancelFormat;
    }
    bool EditRes2dinv(TRes2dinvParams& p) override {
        ++asked;
        shownRes2dinv = p;
        p.title = "Block model";
        p.file = file;
        p.spacing /= divisor;
        return !cancelFormat;
    }
};

struct InversionExport : ::testing::Test {
    test::FreshAppState fresh;
    test::ScriptedMessages messages;
    test::TempDir dir;
    SilentProgress progress;
    FakeDialogs dialogs;

    // Two lines along X at y = 100 and 104 walked in opposite directions; with two
    // receivers in mode 1 the second receiver sees a separation 0.5 m longer.
    int Export(ResvSurvey& survey, int format, int receivers = 2, int plotKind = 1) {
        survey.doc.m_nQlxChannels = receivers > 1 ? 1 : 0;
        TResvInversionSource source;
        source.doc = &survey.doc;
        survey.Entries(receivers, source.notes, source.receivers);
        source.plotKind = plotKind;
        source.csDescriptor = kDescriptor;
        source.extract = test::ExtractPointsAtPositions;
        dialogs.choice.format = format;
        dialogs.file = (dir / "out.dat").string();
        return ExportResvInversionFile(source, dialogs, progress);
    }
    std::string Output() const { return test::TempDir::Read(dir / "out.dat"); }
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(InversionExport, Res2dinvOfTwoParallelLinesMatchesGolden) {
    ResvSurvey survey;
    ASSERT_EQ(Export(survey, kResvRes2dinv), 1);
    EXPECT_TRUE(messages.requests().empty()) << messages.last();
    EXPECT_DOUBLE_EQ(dialogs.shownRes2dinv.spacing, 0.5);  // common divisor of 1, 2 and 2.5 m
    EXPECT_FALSE(dialogs.shownRes2dinv.threeD);
    const std::string text = Output();
    EXPECT_EQ(test::CompareWithGolden("export/resistivity", "two_lines.res2dinv.dat", text), "");
    const std::vector<std::string> lines = Lines(text);
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string("Block model  Xutm=X*1.000000+0.0 Yutm=X*0.000000+102.0 ") +
                            kDescriptor + "\r");
    EXPECT_EQ(lines[1], "0.500000\r");
    EXPECT_EQ(lines[2], "3\r");
    EXPECT_EQ(progress.title(), "Export RES2DINV format");
}

// The survey's own readings, extracted as the program extracts them.
TEST_F(InversionExport, Res2dinvFromTheSurveysReadingsMatchesGolden) {
    ResvSurvey survey;
    survey.doc.m_bReadingsAtPositions = 1;
    survey.doc.m_nQlxChannels = 1;
    TResvInversionSource source;
    source.doc = &survey.doc;
    survey.Entries(2, source.notes, source.receivers);
    source.plotKind = 1;
    source.csDescriptor = kDescriptor;
    dialogs.choice.format = kResvRes2dinv;
    dialogs.file = (dir / "out.dat").string();
    ASSERT_EQ(ExportResvInversionFile(source, dialogs, progress), 1);
    EXPECT_TRUE(messages.requests().empty()) << messages.last();
    const std::string text = Output();
    EXPECT_EQ(
        test::CompareWithGolden("export/resistivity", "two_lines_readings.res2dinv.dat", text), "");
    const std::vector<std::string> lines = Lines(text);
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[1], "0.500000\r");
    EXPECT_EQ(lines[2], "3\r");
}

TEST_F(InversionExport, Res2dinvTakesTheChosenFractionOfTheSpacing) {
    ResvSurvey survey;
    dialogs.divisor = 2;
    ASSERT_EQ(Export(survey, kResvRes2dinv), 1);
    EXPECT_EQ(Lines(Output())[1], "0.250000\r");
}

TEST_F(InversionExport, Res3dinvOfTwoParallelLinesMatchesGolden) {
    ResvSurvey survey;
    ASSERT_EQ(Export(survey, kResvRes3dinv), 1);
    EXPECT_TRUE(dialogs.shownRes2dinv.threeD);
    EXPECT_EQ(test::CompareWithGolden("export/resistivity", "two_lines.res3dinv.dat", Output()),
              "");
}

TEST_F(InversionExport, Res3dinvFromAPlanStillHasItsTitleLine) {
    ResvSurvey survey;
    ASSERT_EQ(Export(survey, kResvRes3dinv, 2, 0), 1);
    const std::vector<std::string> lines = Lines(Output());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("Block model  Xutm=X*", 0), 0u) << lines[0];
}

// Lines laid off the map axes, as GPS lines are, with a second pass over the middle line a
// couple of millimetres beside the first: every line keeps its own offset, and the title's
// transform takes each record back onto its line.
TEST_F(InversionExport, Res3dinvOfLinesOffTheAxesKeepsEachLineInItsPlace) {
    const std::vector<double> offsets = {-10.0, 0.0, 10.0, 0.002};
    for (const double degrees : {0.5, 30.0}) {
        SCOPED_TRACE(degrees);
        std::filesystem::remove(dir / "out.dat");
        ResvSurvey survey(degrees, offsets);
        ASSERT_EQ(Export(survey, kResvRes3dinv, 1), 1) << messages.last();
        EXPECT_TRUE(messages.requests().empty()) << messages.last();  // no line moved
        const std::optional<test::Res3dinvLayout> layout =
            test::ReadRes3dinvLayout(Output(), degrees);
        ASSERT_TRUE(layout) << Output().substr(0, 300);
        EXPECT_EQ(layout->lines, 3);  // three lines, none declared without data
        EXPECT_NEAR(layout->gap, 10.0, 0.01);
        std::set<long> found;
        for (const double offset : layout->offsets) {
            const double line = std::round(offset / 10.0) * 10.0;
            EXPECT_NEAR(offset, line, 0.1);  // the title keeps the centre to a decimetre
            found.insert(std::lround(line));
        }
        EXPECT_EQ(found, (std::set<long>{-10, 0, 10}));
    }
}

// Lines off the axes that are not spaced by whole gaps: the regular line grid cannot hold
// them where they were surveyed, so the export names the lines it moves and how far, and
// writes nothing unless the user goes on.
TEST_F(InversionExport, Res3dinvAsksBeforeMovingUnevenlySpacedLines) {
    struct Case {
        double degrees;
        std::vector<double> offsets;
        std::vector<std::string> moves;  // as the question lists them
    } cases[] = {
        {30.0, {0.0, 10.0, 25.0}, {"Line 1 by 2.50 m", "Line 2 by 2.50 m", "Line 3 by 2.50 m"}},
        {0.5,
         {0.0, 10.0, 20.0, 30.0, 40.0, 50.4},
         {"Line 1 by 0.20 m", "Line 2 by 0.20 m", "Line 3 by 0.20 m", "Line 4 by 0.20 m",
          "Line 5 by 0.20 m", "Line 6 by 0.20 m"}},
        // Line 5 moves less than the others, within the tolerance, and is still named.
        {0.5,
         {0.0, 10.0, 20.0, 30.0, 40.15, 50.4},
         {"Line 1 by 0.20 m", "Line 2 by 0.20 m", "Line 3 by 0.20 m", "Line 4 by 0.20 m",
          "Line 5 by 0.05 m", "Line 6 by 0.20 m"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
            messages.Clear();
            dir.Write("out.dat", "an earlier export\r\n");
            ResvSurvey survey(c.degrees, c.offsets);
            messages.Answer(answer);
            EXPECT_EQ(Export(survey, kResvRes3dinv, 1), answer == MsgAnswer::Yes ? 1 : 0);
            ASSERT_EQ(messages.requests().size(), 1u) << messages.last();
            const MessageRequest& question = messages.requests()[0];
            EXPECT_EQ(question.buttons, MsgButtons::YesNo);
            EXPECT_EQ(question.defaultAnswer, MsgAnswer::No);
            std::string listed;
            for (const std::string& move : c.moves) listed += move + "\n";
            EXPECT_NE(question.text.find("grid 10.00 m apart"), std::string::npos) << question.text;
            EXPECT_NE(question.text.find(listed), std::string::npos) << question.text;
            if (answer == MsgAnswer::No) {
                EXPECT_EQ(Output(), "an earlier export\r\n");
                continue;
            }
            EXPECT_EQ(Lines(Output())[2], std::to_string(c.offsets.size()) + "\r");
            // Read back through the title, every record lies where the question said its
            // line would go: the title's rounding of the centre moves nothing more.
            const std::optional<test::Res3dinvLayout> layout =
                test::ReadRes3dinvLayout(Output(), c.degrees);
            ASSERT_TRUE(layout);
            for (const double offset : layout->offsets) {
                double nearest = c.offsets[0];
                for (const double line : c.offsets)
                    if (std::fabs(offset - line) < std::fabs(offset - nearest)) nearest = line;
                const std::size_t line = static_cast<std::size_t>(
                    std::find(c.offsets.begin(), c.offsets.end(), nearest) - c.offsets.begin());
                const std::string& move = c.moves[line];
                const double said = std::stod(move.substr(move.find(" by ") + 4));
                EXPECT_NEAR(std::fabs(offset - nearest), said, 0.005) << move;
            }
        }
    }
}

// One line walked four times in alternating directions gives the same pseudosection and the
// same inversion files whichever way its file's records run: every product takes the points
// where the towed array was, not where the record order would put it.
struct RecordOrder : test::ResistivityFixture {
    SilentProgress progress;
    FakeDialogs dialogs;

    // The walks' line notes in the order walked, wherever the file put them.
    static std::vector<int> NotesByLine(const SurveyDoc& doc) {
        std::vector<int> notes(static_cast<std::size_t>(doc.m_pLineNoteArray->GetLastIndex() + 1));
        for (int n = 0; n < static_cast<int>(notes.size()); ++n)
            notes[static_cast<std::size_t>(doc.m_pLineNoteArray->GetAt(n).GetLine() - 1)] = n;
        return notes;
    }

    std::string Export(bool newestFirst, int format, double gap) {
        auto doc = OpenPasses(newestFirst, gap);
        if (!doc) return {};
        TResvInversionSource source;
        source.doc = doc.get();
        source.notes = NotesByLine(*doc);
        source.receivers = {0, 0, 0, 0};
        source.plotKind = 1;
        dialogs.choice.format = format;
        dialogs.file = (tmp / "out.dat").string();
        if (ExportResvInversionFile(source, dialogs, progress) != 1) return {};
        return test::TempDir::Read(tmp / "out.dat");
    }

    TPseudosectionGrid Pseudosection(bool newestFirst) {
        auto doc = OpenPasses(newestFirst);
        TPseudosectionGrid grid;
        ResvLineData data;
        if (!doc) return grid;
        const std::vector<int> notes = NotesByLine(*doc);
        if (!GetResvLineData(*doc, notes, {0, 0, 0, 0}, 0, 0, data)) return grid;
        StoreResvPoints(*doc, std::move(data));
        doc->m_iPseudoSection = kResvAlongX;
        doc->m_pResvLineList = {4, notes[0], notes[1], notes[2], notes[3]};
        doc->m_pResvReceiverList = {0, 0, 0, 0};
        BuildPseudosection(*doc, 60, 20, nullptr, grid);
        return grid;
    }
};

TEST_F(RecordOrder, InversionFilesAreTheSameWhateverTheRecordOrder) {
    const struct {
        int format;
        double gap;
    } cases[] = {{kResvRes2dinv, 0.0}, {kResvInterpex, 0.0}, {kResvRes3dinv, 10.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const std::string newest = Export(true, c.format, c.gap);
        ASSERT_FALSE(newest.empty()) << messages.last();
        EXPECT_EQ(newest, Export(false, c.format, c.gap));
    }
}

TEST_F(RecordOrder, PseudosectionIsTheSameWhateverTheRecordOrder) {
    const TPseudosectionGrid newest = Pseudosection(true), oldest = Pseudosection(false);
    ASSERT_EQ(newest.nx, 60);
    EXPECT_EQ(newest.xmin, oldest.xmin);
    EXPECT_EQ(newest.xmax, oldest.xmax);
    EXPECT_EQ(newest.value, oldest.value);
    // The first pass's first datum lies 9.5 m behind x = 0.8 m, the second pass's first
    // 12 m behind x = 99.2 m: the section spans both.
    EXPECT_LE(newest.xmin, 0.8 - 9.5);
    EXPECT_GE(newest.xmax, 99.2 + 12.0);
}

// The remembered name, a bare default at first, is proposed in the survey's folder rather
// than wherever the program was started.
TEST_F(InversionExport, TheOutputIsProposedBesideTheSurvey) {
    const struct {
        int format;
        std::string proposed;
    } cases[] = {{kResvRes2dinv, "Resivane.Res2dinv.dat"},
                 {kResvInterpex, "Resivane.Interpex.dat"}};
    for (const auto& c : cases) {
        ResvSurvey survey;
        survey.doc.SetPathName((dir / "line1.stn").string());
        ASSERT_EQ(Export(survey, c.format, c.format == kResvInterpex ? 1 : 2), 1)
            << messages.last();
        const std::string& shown =
            c.format == kResvInterpex ? dialogs.shownInterpex.file : dialogs.shownRes2dinv.file;
        EXPECT_EQ(shown, (dir / c.proposed).string());
    }
}

// A line without its array geometry (its note went to the line before) cannot be exported:
// the export names it and writes the others.
TEST_F(InversionExport, ALineWithoutGeometryIsNamed) {
    const struct {
        int lines;
        std::vector<int> noted;  // line indices that keep their note
        std::string said;
    } cases[] = {
        {3, {0, 1}, "Line 3 has no array geometry (F, P, S, C) and is left out."},
        {4, {0, 3}, "Lines 2, 3 have no array geometry (F, P, S, C) and are left out."},
        {3, {0, 1, 2}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        messages.Clear();
        ResvSurvey survey(c.lines);
        auto kept = std::make_unique<TFieldNoteArray>();
        for (int line : c.noted) kept->Add(survey.doc.m_pLineNoteArray->GetAt(line));
        survey.doc.m_pLineNoteArray = std::move(kept);
        ASSERT_EQ(Export(survey, kResvRes3dinv, 1), 1) << messages.last();
        if (c.said.empty()) {
            EXPECT_TRUE(messages.requests().empty()) << messages.last();
        } else {
            ASSERT_EQ(messages.requests().size(), 1u);
            EXPECT_EQ(messages.requests()[0].text.rfind(c.said, 0), 0u) << messages.last();
        }
    }
}

// Each format proposes its own remembered name: the 3-D export never offers the file the
// 2-D export just wrote, and no export offers the path file it reads or the survey's file.
TEST_F(InversionExport, EachFormatProposesItsOwnFileAndNeverAnInput) {
    const std::filesystem::path pathFile = dir.Write("line.path", "-5 102\n20 102\n");
    const struct {
        const char* what;
        int format;
        std::string remembered2d, remembered3d;
        bool onPath;
        std::string proposed;
    } cases[] = {
        {"3-D after a 2-D export", kResvRes3dinv, (dir / "model2d.dat").string(),
         "Resivane.Res3dinv.dat", false, (dir / "Resivane.Res3dinv.dat").string()},
        {"2-D after a 3-D export", kResvRes2dinv, "Resivane.Res2dinv.dat",
         (dir / "model3d.dat").string(), false, (dir / "Resivane.Res2dinv.dat").string()},
        {"2-D remembering the path file", kResvRes2dinv, pathFile.string(), "Resivane.Res3dinv.dat",
         true, (dir / "Resivane.Res2dinv.dat").string()},
        {"2-D remembering the survey's file", kResvRes2dinv, (dir / "line1.dat").string(),
         "Resivane.Res3dinv.dat", false, (dir / "line1-2.dat").string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppExportFileSettings().g_strRes2dinvOutputFile = c.remembered2d;
        AppExportFileSettings().g_strRes3dinvOutputFile = c.remembered3d;
        ResvSurvey survey;
        survey.doc.SetPathName((dir / "line1.dat").string());
        dialogs.choice.orientation = c.onPath ? kResvAlongPathFile : kResvAverageDirection;
        dialogs.choice.pathFile = pathFile.string();
        ASSERT_EQ(Export(survey, c.format), 1) << messages.last();
        EXPECT_EQ(dialogs.shownRes2dinv.file, c.proposed);
    }
}

TEST_F(InversionExport, InterpexOfTwoParallelLinesMatchesGolden) {
    ResvSurvey survey;
    ASSERT_EQ(Export(survey, kResvInterpex, 1), 1);
    EXPECT_TRUE(messages.requests().empty()) << messages.last();
    EXPECT_EQ(dialogs.shownInterpex.date, "05/12/10");
    EXPECT_DOUBLE_EQ(dialogs.shownInterpex.spacing, 1.0);
    EXPECT_NEAR(dialogs.shownInterpex.azimuth, 90.0, 1e-6);  // lines along X run east
    EXPECT_EQ(progress.title(), "Export INTERPEX format");
    EXPECT_EQ(test::CompareWithGolden("export/resistivity", "two_lines.interpex.dat", Output()),
              "");
}

// An Interpex header carries no centre, so its records are measured from the centre as it
// is: the same survey moved along its lines by less than a decimetre keeps its left electrode
// and every record's electrodes (the values, which the test survey ties to X, move with it).
TEST_F(InversionExport, InterpexRecordsAreMeasuredFromTheUnroundedCentre) {
    // The header and each record's electrode indexes.
    const auto geometry = [](const std::string& text) {
        std::vector<std::string> kept;
        for (const std::string& line : Lines(text))
            kept.push_back(line[0] == '/' ? line
                                          : line.substr(0, line.rfind(',', line.size() - 3)));
        return kept;
    };
    // Positions 0.37 m apart: no record lies on the edge of an electrode's bin, where the last
    // bit of a coordinate could tip it either way.
    ResvSurvey still(2, 4.0, 9.8, 0.37);
    ASSERT_EQ(Export(still, kResvInterpex, 1), 1) << messages.last();
    const std::vector<std::string> expected = geometry(Output());
    const double left = dialogs.shownInterpex.left;
    for (const double shift : {0.07, 0.04, -0.05, 0.25}) {
        SCOPED_TRACE(shift);
        ResvSurvey moved(2, 4.0, 9.8, 0.37);
        TPositionArray& positions = *moved.doc.m_pPositionArray;
        for (int p = 0; p <= positions.GetLastIndex(); ++p)
            positions.SetX(p, positions.GetX(p) + shift * moved.doc.m_dCoordScale);
        ASSERT_EQ(Export(moved, kResvInterpex, 1), 1) << messages.last();
        EXPECT_NEAR(dialogs.shownInterpex.left, left, 1e-9);
        EXPECT_EQ(geometry(Output()), expected);
    }
}

// The header's date is the last position's: two-digit years up to 2050 as ever, whole
// years from 2051, in every year the time codes hold from 1981 (a document counting from
// 1981) to 2116. No reader of the program opens these files, so the text is the test.
TEST_F(InversionExport, InterpexDateHasTheWholeYearFrom2051) {
    const struct {
        int base, year;
        const char* date;
    } cases[] = {{81, 1981, "12/31/81"},   {81, 1999, "12/31/99"},   {81, 2000, "12/31/00"},
                 {81, 2050, "12/31/50"},   {81, 2051, "12/31/2051"}, {81, 2099, "12/31/2099"},
                 {81, 2116, "12/31/2116"}, {94, 2116, "12/31/2116"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        ResvSurvey survey;
        TPositionArray& positions = *survey.doc.m_pPositionArray;
        survey.doc.m_nBaseYear = static_cast<int16_t>(c.base);
        positions.SetTime(positions.GetLastIndex(),
                          TimeCodeFromFields(12, 0, 0, 0, 12, 31, c.year, c.base));
        ASSERT_EQ(Export(survey, kResvInterpex, 1), 1) << messages.last();
        EXPECT_EQ(dialogs.shownInterpex.date, c.date);
    }
}

TEST_F(InversionExport, Res2dinvAlongAStraightPathEndsWithMapPairs) {
    ResvSurvey survey;
    const std::filesystem::path pathFile = dir.Write("line.path", "-5 102\n20 102\n");
    dialogs.choice.orientation = kResvAlongPathFile;
    dialogs.choice.pathFile = pathFile.string();
    ASSERT_EQ(Export(survey, kResvRes2dinv), 1);
    const std::string text = Output();
    EXPECT_EQ(Lines(text)[0],
              "Block model  Path file " + pathFile.string() + " " + kDescriptor + "\r");
    // The golden names the path file by a fixed name.
    std::string portable = text;
    portable.replace(portable.find(pathFile.string()), pathFile.string().size(), "line.path");
    EXPECT_EQ(
        test::CompareWithGolden("export/resistivity", "two_lines_path.res2dinv.dat", portable), "");
    const std::vector<std::string> lines = Lines(text);
    const int records = std::stoi(lines[3]);
    ASSERT_EQ(lines.size(), static_cast<size_t>(6 + records + 6 + records));
    EXPECT_EQ(lines[6 + records + 5], "0\r");
    // The first record lies 2.75 m along the path from (-5, 102).
    EXPECT_EQ(lines[6], "2.750000 1.000000 2.000000 10.000000\r");
    EXPECT_EQ(lines[6 + records + 6], "-2.25 102.00\r");
}

// The path file the export reads, or the survey's own file, is never its output.
TEST_F(InversionExport, NeitherThePathFileNorTheSurveysFileIsTheOutput) {
    const std::filesystem::path pathFile = dir.Write("line.path", "-5 102\n20 102\n");
    const std::filesystem::path own = dir.Write("survey.stn", "the survey\r\n");
    for (const bool onPath : {true, false}) {
        SCOPED_TRACE(onPath ? "the path file" : "the survey's file");
        ResvSurvey survey;
        survey.doc.SetPathName(own.string());
        dialogs.choice.orientation = kResvAlongPathFile;
        dialogs.choice.pathFile = pathFile.string();
        TResvInversionSource source;
        source.doc = &survey.doc;
        survey.Entries(2, source.notes, source.receivers);
        source.plotKind = 1;
        source.extract = test::ExtractPointsAtPositions;
        dialogs.choice.format = kResvRes2dinv;
        dialogs.file = (dir / (onPath ? "./line.path" : "./survey.stn")).string();
        EXPECT_EQ(ExportResvInversionFile(source, dialogs, progress), 0);
        EXPECT_NE(messages.last().find(dialogs.file), std::string::npos) << messages.last();
        EXPECT_EQ(test::TempDir::Read(pathFile), "-5 102\n20 102\n");
        EXPECT_EQ(test::TempDir::Read(own), "the survey\r\n");
        EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"line.path", "survey.stn"}));
    }
}

constexpr const char* kNoDipoles =
    "Line 2: the dipole lengths P = 0 m and C = 0 m must both be above 0.\nCorrect its geometry in "
    "Survey Setup "
    "> EM Geometry.";

TEST_F(InversionExport, RefusalsWriteNothing) {
    struct Case {
        const char* what;
        int format;
        int receivers;
        double gap;
        double p, c;
        const char* message;
    };
    const Case cases[] = {
        {"dipoles differ", kResvRes2dinv, 2, 4.0, 1.0, 2.0,
         "Different receiver/transmitter dipole lengths.  Cannot export!"},
        {"lines at one Y", kResvRes3dinv, 2, 0.0, 1.0, 1.0,
         "Can not export 3-D file: all Y positions  are same!"},
        // Dipoles of no length would write "inf" n factors, or no record at all.
        {"no dipoles, RES2DINV", kResvRes2dinv, 1, 4.0, 0.0, 0.0, kNoDipoles},
        {"no dipoles, Interpex", kResvInterpex, 1, 4.0, 0.0, 0.0, kNoDipoles},
        {"negative dipoles", kResvRes3dinv, 1, 4.0, -1.0, -1.0,
         "Line 2: the dipole lengths P = -1 m and C = -1 m must both be above 0.\nCorrect its "
         "geometry in Survey "
         "Setup > EM Geometry."},
    };
    for (const Case& c : cases) {
        messages.Clear();
        ResvSurvey survey(2, c.gap);
        survey.SetGeometry(1, 0.5, c.p, 2.0, c.c);
        EXPECT_EQ(Export(survey, c.format, c.receivers), 0) << c.what;
        EXPECT_EQ(messages.last(), c.message) << c.what;
        EXPECT_FALSE(std::filesystem::exists(dir / "out.dat")) << c.what;
    }
    // Interpex also needs one dipole length for every line.
    messages.Clear();
    ResvSurvey survey;
    survey.SetGeometry(1, 0.5, 2.0, 2.0, 2.0);
    EXPECT_EQ(Export(survey, kResvInterpex, 1), 0);
    EXPECT_EQ(messages.last(), "Different receiver/transmitter dipole lengths.  Cannot export!");
}

// Readings too small to keep leave no record: no file of headers alone is reported as an
// export.
TEST_F(InversionExport, NoRecordToWriteIsSaidAndNothingWritten) {
    for (const int format : {kResvRes2dinv, kResvRes3dinv}) {
        messages.Clear();
        ResvSurvey survey;
        TResvInversionSource source;
        source.doc = &survey.doc;
        survey.Entries(1, source.notes, source.receivers);
        source.plotKind = 1;
        source.extract = [](SurveyDoc& doc, std::span<const int> notes,
                            std::span<const int> receivers, int mode, TResvLinePoints& points) {
            const int ok = test::ExtractPointsAtPositions(doc, notes, receivers, mode, points);
            std::fill(points.rho.begin(), points.rho.end(), 0.0);
            return ok;
        };
        dialogs.choice.format = format;
        dialogs.file = (dir / "out.dat").string();
        EXPECT_EQ(ExportResvInversionFile(source, dialogs, progress), 0) << format;
        EXPECT_EQ(messages.last(),
                  "The chosen lines give no record to export (no reading with an apparent "
                  "resistivity above 0.00001 "
                  "on the electrode grid).\nNothing was written.")
            << format;
        EXPECT_TRUE(dir.Entries().empty()) << format;
    }
}

// The Interpex dialog takes a bearing from 0 to 360: lines running NNW are preset at 340.
TEST_F(InversionExport, InterpexPresetsTheLinesBearing) {
    const struct {
        double degrees;  // from the X axis, counter-clockwise
        double bearing;
    } cases[] = {{110.0, 340.0}, {30.0, 60.0}, {160.0, 110.0}, {90.0, 0.0}};
    for (const auto& c : cases) {
        ResvSurvey survey(c.degrees, {-5.0, 5.0});
        std::filesystem::remove(dir / "out.dat");
        ASSERT_EQ(Export(survey, kResvInterpex, 1), 1) << c.degrees << ": " << messages.last();
        EXPECT_NEAR(dialogs.shownInterpex.azimuth, c.bearing, 1e-6) << c.degrees;
        EXPECT_GE(dialogs.shownInterpex.azimuth, 0.0) << c.degrees;
        EXPECT_LT(dialogs.shownInterpex.azimuth, 360.0) << c.degrees;
    }
}

TEST_F(InversionExport, CancelLeavesTheExistingFileUntouched) {
    ResvSurvey survey;
    dir.Write("out.dat", "earlier export\r\n");
    messages.Answer(MsgAnswer::Yes);  // "Are you sure you want to Cancel?"
    progress.RequestCancel(3);
    EXPECT_EQ(Export(survey, kResvRes2dinv), 0);
    EXPECT_TRUE(messages.Saw("Are you sure you want to Cancel?"));
    EXPECT_EQ(Output(), "earlier export\r\n");
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"out.dat"}));
}

TEST_F(InversionExport, CancelledDialogEndsTheExport) {
    ResvSurvey survey;
    dialogs.cancelFormat = true;
    EXPECT_EQ(Export(survey, kResvRes2dinv), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.dat"));
    EXPECT_TRUE(messages.requests().empty());
}

}  // namespace
}  // namespace tarvex
