// Pairing the two sensors' readings of a T-420 gradiometer log, on its own and on the way
// through File > Open.
#include "instruments/t420/t420_grad_preprocess.h"

#include <sstream>

#include <gtest/gtest.h>

#include "app/open/open_dispatch.h"
#include "import/surfer/surfer_opener.h"
#include "instruments/t450/t450_format.h"
#include "model/document/importer_registry.h"
#include "model/open/format_registry.h"
#include "model/open/open_dispatch_ui.h"
#include "platform/progress.h"
#include "platform/refused_lines.h"
#include "settings/instrument_file_settings.h"
#include "support/fresh_app_state.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "support/template_documents.h"

namespace tarvex {
namespace {

const std::string kHeader =
    "MODE,LINE,DATE,TIME,STATION,TRUNCATION,MAGFIELD,GPSLAT,GPSLON,GPSTIME,GPSDATE,SIGNAL,"
    "GPSSTATUS,RESERVED\r\n"
    "T-420 v2.1\r\n";

// One 14-field reading at 10:00:ss on 05/06/10.
std::string Reading(int second, const std::string& field, const std::string& lat = "45.5",
                    const std::string& lon = "-75.25", const std::string& gpsTime = "",
                    const std::string& sig = "99") {
    // The clock needs two digits, hence the zero put before seconds below 10. Reading(2, "48000")
    // gives S,1,05/06/10,10:00:02,7,0,48000,45.5,-75.25,,050610,99,1, with an empty last field.
    std::ostringstream out;
    out << "S,1,05/06/10,10:00:" << (second < 10 ? "0" : "") << second << ",7,0," << field << ","
        << lat << "," << lon << "," << gpsTime << ",050610," << sig << ",1,\r\n";
    return out.str();
}

class T420GradPreprocess : public ::testing::Test {
protected:
    // Returns 0 when pairs were written and -1 when the file was refused, with the reason in
    // `error`. The refused lines are dropped here; a test that looks at them calls
    // PreprocessT420GradFile itself.
    int Run(const std::string& body) {
        SilentProgress progress;
        RefusedLines refused;
        return PreprocessT420GradFile(dir.Write("grad.csv", kHeader + body).string(),
                                      (dir / "out.csv").string(), error, progress, refused);
    }
    std::vector<std::string> OutputLines() const {
        std::vector<std::string> lines;
        std::istringstream in(test::TempDir::Read(dir / "out.csv"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The log opened through File > Open as a gradiometer's: the paired text the opener was
    // handed (empty when none), and the log it came from in `source`.
    std::string OpenAsGradiometerLog(const std::string& log, std::string* source = nullptr) {
        std::string opened;
        // Starts from the program's own steps and replaces two: detection, fixed so that the log
        // takes the gradiometer's way, and the opening of the CSV, which only records. The pairing
        // between them is the real one.
        T450Steps steps = ProgramT450Steps();
        steps.detect = [](const std::string&) { return T450Detection{7}; };
        steps.openCsv = [&](const std::string& path, const T450Detection&,
                            const std::string& from) {
            opened = test::TempDir::Read(path);
            if (source) *source = from;
            return OpenResult::NothingOpened();
        };
        FormatRegistry formats;
        formats.Add(T450LogFormat(steps));
        RegisteredOpenDialogs dialogs;
        OpenDispatch dispatch(formats, dialogs);
        testing::internal::CaptureStderr();
        dispatch.OpenDocumentFile(log);
        testing::internal::GetCapturedStderr();
        return opened;
    }
    test::FreshAppState fresh;
    test::TempDir dir;
    std::string error;
};

TEST_F(T420GradPreprocess, SplittingKeepsEmptyFieldsButNoneAfterAFinalDelimiter) {
    struct Case {
        const char* text;
        std::vector<std::string> fields;
    };
    // A delimiter at the very end adds nothing, so "a,b," has two fields and "," has one, the
    // empty field before it. A line end is taken off and not kept in the last field.
    const Case cases[] = {
        {"", {}},          {"a,,b", {"a", "", "b"}}, {"a,b,", {"a", "b"}},
        {",a", {"", "a"}}, {"a\r\n", {"a"}},         {",", {""}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> fields{"stale"};
        SplitFieldsKeepEmpty(c.text, ",", fields);
        EXPECT_EQ(fields, c.fields) << c.text;
    }
}

TEST_F(T420GradPreprocess, ReadingsPairWithinTheTimeDifferenceAndEachPairStartsAfresh) {
    AppInstrumentFileSettings().m_dGradTimeDifference = 5;
    // Seconds 0 and 2, and 10 and 11, lie within the 5 allowed. The gradient is the first reading
    // minus the second, divided by the separation: (48000.0 - 47990.0) / 0.5 = 20.0 and (48100.0 -
    // 48101.0) / 0.5 = -2.0.
    AppInstrumentFileSettings().m_dGradSeparation = 0.5;
    ASSERT_EQ(Run(Reading(0, "48000.0") + Reading(2, "47990.0", "45.6", "-75.3", "100002") +
                  Reading(10, "48100.0") + Reading(11, "48101.0")),
              0)
        << error;
    const std::vector<std::string> lines = OutputLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0],
              "MODE,LINE,DATE,TIME,STATION,TRUNCATION,MAGFIELD1,MAGFIELD2,GRAD,GPSLAT,GPSLON,"
              "GPSTIME,GPSDATE,"
              "SIGNAL,GPSSTATUS,RESERVED");
    EXPECT_EQ(lines[1], "T-420 v2.1");
    // The first reading's position, the second's GPS time where it has one.
    EXPECT_EQ(
        lines[2],
        "S,1,05/06/10,10:00:00,7,0,48000.0,47990.0,20.0,45.500000,-75.250000,100002,050610,99,1,,");
    EXPECT_EQ(lines[3],
              "S,1,05/06/10,10:00:10,7,0,48100.0,48101.0,-2.0,45.500000,-75.250000,,050610,99,1,,");
}

// A reading that is not a number makes no gradient: the pair is not written and the line is
// noted, where it once paired as a reading of 0.
TEST_F(T420GradPreprocess, AReadingThatIsNotANumberMakesNoPairAndIsNoted) {
    AppInstrumentFileSettings().m_dGradTimeDifference = 5;
    // Each of these is a number, or starts like one, to a parser such as strtod: it takes NaN, and
    // reads 48001 from 48001x and 4.8e+1 from 4.8e+1.2. The field counts only if all of it is an
    // ordinary number.
    for (const char* field : {"NaN", "48001x", "4.8e+1.2"}) {
        SCOPED_TRACE(field);
        SilentProgress progress;
        RefusedLines refused;
        const std::string body = Reading(0, "48000.0") + Reading(2, field) +
                                 Reading(10, "48100.0") + Reading(11, "48101.0");
        ASSERT_EQ(PreprocessT420GradFile(dir.Write("grad.csv", kHeader + body).string(),
                                         (dir / "out.csv").string(), error, progress, refused),
                  0)
            << error;
        ASSERT_EQ(OutputLines().size(), 3u);
        EXPECT_EQ(OutputLines()[2].substr(0, 21), "S,1,05/06/10,10:00:10");
        EXPECT_EQ(refused.Count(), 1);
        EXPECT_EQ(refused.FirstLine(), 4);
        EXPECT_EQ(refused.FirstReason(), "its field reading is not a number");
    }
}

TEST_F(T420GradPreprocess, TooFarApartTheSecondReadingIsHeldInstead) {
    AppInstrumentFileSettings().m_dGradTimeDifference = 5;
    EXPECT_EQ(Run(Reading(0, "48000") + Reading(7, "48001")), -1);
    EXPECT_EQ(error, "No T-420 gradient readings were found in the file");
    // The reading at second 7 has taken the place of the one at 0, so the one at 9, two seconds
    // later, pairs with it.
    EXPECT_EQ(Run(Reading(0, "48000") + Reading(7, "48001") + Reading(9, "48003")), 0) << error;
    ASSERT_EQ(OutputLines().size(), 3u);
    EXPECT_EQ(OutputLines()[2].substr(0, 21), "S,1,05/06/10,10:00:07");
}

TEST_F(T420GradPreprocess, PositionsFallBackToTheOtherReadingOrTheShortForm) {
    // The readings pair two by two. 0/1 takes the second's position, as the first has none; 2/3
    // has none at all; 4/5 has a latitude without a longitude, which counts as no position; 6/7 is
    // dropped for its empty field; 8/9 keeps the first's position though the second has one too.
    // The closing short line pairs with nothing.
    ASSERT_EQ(
        Run(Reading(0, "48000", "", "") + Reading(1, "47999", "45.6", "-75.3") +
            Reading(2, "48000", "", "") + Reading(3, "47999", "", "") +
            Reading(4, "48000", "45.6", "") + Reading(5, "47999", "", "") +
            Reading(6, "", "45.6", "1") + Reading(7, "47999") + Reading(8, "48000", "1", "2") +
            Reading(9, "48000", "3", "4", "", "") + "short,line\r\n"),
        0)
        << error;
    const std::vector<std::string> lines = OutputLines();
    ASSERT_EQ(lines.size(), 6u);  // the pair with an empty field is dropped
    EXPECT_EQ(lines[2],
              "S,1,05/06/10,10:00:00,7,0,48000,47999,1.0,45.600000,-75.300000,,050610,99,1,,");
    EXPECT_EQ(lines[3], "S,1,05/06/10,10:00:02,7,0,48000,47999,1.0,,,,050610,99,1,,");
    EXPECT_EQ(lines[4], "S,1,05/06/10,10:00:04,7,0,48000,47999,1.0,,,,050610,99,1,,");
    // Starts at second 8: the dropped pair used up the reading at 7 as well, which would otherwise
    // have paired with this one.
    EXPECT_EQ(lines[5],
              "S,1,05/06/10,10:00:08,7,0,48000,48000,0.0,1.000000,2.000000,,050610,99,1,,");
}

TEST_F(T420GradPreprocess, FilesWithoutPairsAndUnusableSettingsOrOutputsAreRefused) {
    EXPECT_EQ(Run(""), -1);
    EXPECT_EQ(error, "No T-420 gradient readings were found in the file");

    SilentProgress progress;
    RefusedLines refused;
    EXPECT_EQ(PreprocessT420GradFile((dir / "none.csv").string(), (dir / "out.csv").string(), error,
                                     progress, refused),
              -1);
    EXPECT_EQ(error, "Cannot open input T-420 gradiometer file!");

    // A good input with one pair, so that the two refusals that follow can only come from the
    // output path and from the separation.
    const std::string input =
        dir.Write("in.csv", kHeader + Reading(0, "1") + Reading(1, "2")).string();
    EXPECT_EQ(PreprocessT420GradFile(input, (dir / "no/such/dir/out.csv").string(), error, progress,
                                     refused),
              -1);
    EXPECT_EQ(error, "Cannot create output file");

    AppInstrumentFileSettings().m_dGradSeparation = 0;  // the load dialog takes any separation
    EXPECT_EQ(PreprocessT420GradFile(input, (dir / "out.csv").string(), error, progress, refused),
              -1);
    EXPECT_EQ(refused.Count(), 0);
    EXPECT_NE(error.find("separation"), std::string::npos) << error;
}

TEST_F(T420GradPreprocess, AGradiometerLogIsPairedOnItsWayThroughFileOpen) {
    test::ScriptedMessages messages;
    test::TempDir tmp(true);
    const std::string log =
        dir.Write("grad.csv", kHeader + Reading(0, "48000") + Reading(1, "47999")).string();
    std::string source;
    const std::string opened = OpenAsGradiometerLog(log, &source);
    // A log with headers alone has no pair: the CSV step never runs, nothing is opened, and the
    // one message below comes from this log.
    dir.Write("flat.csv", kHeader);
    EXPECT_EQ(OpenAsGradiometerLog((dir / "flat.csv").string()), "");
    // The opener is told the log the user chose, not the paired file it reads. The second open
    // passed no `source`, so this is still the value from the first.
    EXPECT_EQ(source, log);
    EXPECT_NE(opened.find("48000,47999,1.0,"), std::string::npos) << opened;
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{
                  "T-420 Reformat error: No T-420 gradient readings were found in the file"});
}

// A reading cut short between two good ones is left out of the pairs, and File > Open tells
// the file and its line.
TEST_F(T420GradPreprocess, AReadingCutShortIsToldWithItsLineThroughFileOpen) {
    test::ScriptedMessages messages;
    const std::string log =
        dir.Write("grad.csv", kHeader + Reading(0, "48000") + "S,1,05/06/10,10:00:0\r\n\r\n" +
                                  Reading(1, "47999"))
            .string();
    const std::string opened = OpenAsGradiometerLog(log);
    EXPECT_NE(opened.find("48000,47999,1.0,"), std::string::npos) << opened;
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"1 line of " + log +
                                       " was left out: it cannot be read whole; the first is "
                                       "line 4 \"S,1,05/06/10,10:00:0\": it is not a whole "
                                       "reading."});
}

// The same log opened all the way into its documents (positions and data: two loads of its
// pair): its cut reading is told once, with the log's own name and line.
TEST_F(T420GradPreprocess, AReadingCutShortIsToldOnceWhenTheLogOpensIntoItsDocuments) {
    test::ScriptedMessages messages;
    test::TemplateDocuments opened;
    // This test goes on into real loads, so the importer for column files must be registered. It
    // is removed again at the end, so that it does not stay behind for later tests.
    ColumnFileFormat().install();
    AppInstrumentFileSettings().m_dGradTimeDifference = 5;
    const std::string log =
        dir.Write("grad.csv", kHeader + Reading(0, "48000", "45.5", "-75.25", "100000") +
                                  "S,1,05/06/10,10:00:0\r\n" +
                                  Reading(1, "47999", "45.5", "-75.25", "100001") +
                                  Reading(10, "48100", "45.5", "-75.25", "100010") +
                                  Reading(11, "48101", "45.5", "-75.25", "100011"))
            .string();
    T450Steps steps = ProgramT450Steps();
    // Only detection is replaced here, so the paired file is opened by the program's own step.
    steps.detect = [](const std::string&) { return T450Detection{7}; };
    testing::internal::CaptureStderr();
    const OpenResult result = OpenT450Log(log, steps);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(result.opened());
    EXPECT_EQ(opened.docs.size(), 2u);
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"1 line of " + log +
                                       " was left out: it cannot be read whole; the first is "
                                       "line 4 \"S,1,05/06/10,10:00:0\": it is not a whole "
                                       "reading."});
    RemoveImporter("column-file");
}

}  // namespace
}  // namespace tarvex
