// The synthetic gradiometer survey: the column series it reads, the synthesis, the speed
// log fitted to the base-station span, the slave noise model and the written output.
#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <numeric>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "kvr/simulation/column_series.h"
#include "kvr/simulation/kvr_simulation_run.h"
#include "kvr/simulation/kvr_synthesis.h"
#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "platform/refused_lines.h"
#include "platform/seconds_date_text.h"
#include "settings/settings.h"
#include "support/importer_fixture.h"
#include "support/scoped_tz.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex::test {
namespace {

// ---- column series ------------------------------------------------------------------------

TEST(ColumnSeries, ReadsTheColumnSkippingHeaderUnreadableAndNoValueLines) {
    // Commas, tabs and blanks all part columns. Of the seven data rows two give values, one is at
    // the no-value limit and four cannot be read; 50003abc must not pass as 50003.
    TempDir dir;
    dir.Write("base.dat",
              "DATE TIME FIELD\r\n"
              "05/15/03,10:00:00,50000.5\r\n"
              "05/15/03\t10:00:01 99999\r\n"  // at the no-value limit
              "05/15/03 10:00:02 n/a\r\n"     // not a number
              "05/15/03 10:00:03\r\n"         // no value column
              "05/15/03 10:00:03 nan\r\n"     // not a number either
              "05/15/03 10:00:03 50003abc\r\n"
              "05/15/03 10:00:04 50004\n");
    ColumnSeriesRequest r;
    r.path = (dir / "base.dat").string();
    // Columns count from 0, so the field is the third.
    r.valueColumn = 2;
    r.timeColumn = 1;
    r.dateColumn = 0;
    r.wantTimes = true;
    r.headerRows = 1;
    r.noValue = 99999.0;
    std::vector<double> values, times;
    std::string message;
    RefusedLines refused;
    ASSERT_EQ(0, LoadColumnSeries(r, values, &times, message, refused)) << message;
    // The vectors hold the kept rows alone, so a value and its time share an index.
    EXPECT_EQ((std::vector<double>{50000.5, 50004.0}), values);
    // The lines without a readable value are noted to be told; the no-value mark is none.
    EXPECT_EQ(refused.Count(), 4);
    EXPECT_EQ(refused.FirstLine(), 4);
    EXPECT_EQ(refused.FirstText(), "05/15/03 10:00:02 n/a");
    ASSERT_EQ(2u, times.size());
    // The second kept row is timed 10:00:04 and the first 10:00:00. A time stored for a skipped
    // row would shift this difference.
    EXPECT_DOUBLE_EQ(4.0, times[1] - times[0]);

    // A window keeps the lines timed within it.
    r.useWindow = true;
    r.startDate = r.stopDate = "05/15/03";
    r.startTime = "10:00:03.000";
    r.stopTime = "10:00:10.000";
    // The second load replaces the earlier contents instead of adding to them. The row at 10:00:00
    // falls before the window and drops out, leaving one value.
    ASSERT_EQ(0, LoadColumnSeries(r, values, &times, message, refused)) << message;
    EXPECT_EQ((std::vector<double>{50004.0}), values);
}

TEST(ColumnSeries, RefusalsNameTheirCause) {
    TempDir dir;
    dir.Write("words.dat", "a b c\r\nd e f\r\n");
    struct Case {
        const char* name;
        std::string path;
        bool window;
        std::string expected;
    };
    const std::string words = (dir / "words.dat").string();
    const std::string gone = (dir / "gone.dat").string();
    // The backwards window uses the file without numbers, yet its message is about the interval,
    // so the window is checked before the lack of data is reported.
    const Case cases[] = {
        {"no number", words, false, "No data found in the file " + words},
        {"no file", gone, false, "Can not open file " + gone},
        {"window backwards", words, true,
         "Wrong time interval from 10:00:00.000 05/15/03  to 09:00:00.000 05/15/03"},
    };
    for (const Case& c : cases) {
        ColumnSeriesRequest r;
        r.path = c.path;
        r.useWindow = c.window;
        r.wantTimes = true;
        // The backwards times are filled in for each case, so useWindow alone decides whether they
        // count.
        r.startTime = "10:00:00.000";
        r.stopTime = "09:00:00.000";
        r.startDate = r.stopDate = "05/15/03";
        std::vector<double> values, times;
        std::string message;
        RefusedLines refused;
        EXPECT_EQ(-1, LoadColumnSeries(r, values, &times, message, refused)) << c.name;
        EXPECT_EQ(c.expected, message) << c.name;
        EXPECT_TRUE(values.empty()) << c.name;
    }
}

// ---- synthesis -----------------------------------------------------------------------------

struct Inputs {
    // At 10 m/s for 100 s the track is 1000 m long. The 11 profile values are spread over it 100 m
    // apart, so the field climbs 0.1 per metre while the base station climbs 1 per second. Both
    // are straight lines, which makes linear interpolation exact.
    std::vector<double> speeds{10.0, 10.0}, speedTimes{0.0, 100.0};
    std::vector<double> base, baseTimes;
    std::vector<double> profile;
    double separation = 20.0, rate = 1.0;

    Inputs() {
        for (int i = 0; i <= 100; ++i) {
            baseTimes.push_back(i);
            base.push_back(50000.0 + i);
        }
        for (int j = 0; j <= 10; ++j) profile.push_back(100.0 + 10.0 * j);
    }
    // The counts are taken from the vectors at the time of the call, so a test can replace an
    // input first. Speeds and base values must stay as long as their times, since one count serves
    // both.
    int Run(KvrSynthesis& out, std::string& message) const {
        return CreateKvrdata(speeds.data(), speedTimes.data(), static_cast<int>(speeds.size()),
                             base.data(), baseTimes.data(), static_cast<int>(base.size()),
                             profile.data(), static_cast<int>(profile.size()), separation, rate,
                             out, message);
    }
};

TEST(CreateKvrdata, TracksTheBoatAndKeepsSamplesWhileTheSlaveIsOnTheProfile) {
    Inputs in;
    // Unit 0 turns 10 into 5.14444 m/s, which is 10 knots.
    in.speeds = {SpeedToMetresPerSecond(10.0, 0), SpeedToMetresPerSecond(10.0, 0)};
    KvrSynthesis out;
    std::string message;
    ASSERT_EQ(1, in.Run(out, message)) << message;
    EXPECT_EQ(101, out.samples);
    for (int i = 1; i < out.kept; ++i)
        EXPECT_NEAR(5.14444, out.distance[i] - out.distance[i - 1], 1e-9);
    // Track 514.444 m: the slave 20 m ahead leaves it after 494.444 m.
    EXPECT_EQ(97, out.kept);
    EXPECT_NEAR(5.14444, out.meanSpacing, 1e-9);

    // The variation is centred; master minus it is the profile where the master is.
    const double mean = std::accumulate(out.variation.begin(), out.variation.end(), 0.0) / out.kept;
    EXPECT_NEAR(0.0, mean, 1e-9);
    // Eleven profile points make ten intervals, so the spacing is the track length divided by 10.
    const double spacing = 514.444 / 10.0;
    for (int i = 0; i < out.kept; ++i) {
        const double profileHere = 100.0 + 10.0 * out.distance[i] / spacing;
        EXPECT_NEAR(profileHere, out.master[i] - out.variation[i], 1e-6) << i;
        // The slave reads the profile 20 m further on, which adds 10 * 20 / 51.4444, about 3.89.
        // The variation is the same for both sensors, so it cancels in both checks.
        EXPECT_NEAR(profileHere + 10.0 * 20.0 / spacing, out.slave[i] - out.variation[i], 1e-6)
            << i;
    }
}

TEST(CreateKvrdata, SampleCountsAndRefusals) {
    struct Case {
        const char* name;
        double rate, separation;
        bool backwards;
        int result, samples;
        const char* message;
    };
    // At 2 Hz, 100 s has 200 steps and so 201 samples, and with no separation the slave stays on
    // the profile to the end. A separation of 2000 m exceeds the 1000 m track, so not even the
    // first sample can be kept.
    const Case cases[] = {
        {"2 Hz over 100 s", 2.0, 0.0, false, 1, 201, ""},
        {"profile shorter than the separation", 1.0, 2000.0, false, 0, 0,
         "CreateKvrdata: Fewer than two samples could be made: the field profile is too short for "
         "the master - "
         "slave separation, or the run was stopped."},
        {"base times backwards", 1.0, 20.0, true, 0, 0,
         "CreateKvrdata: Can not interpolate variation"},
    };
    for (const Case& c : cases) {
        Inputs in;
        in.rate = c.rate;
        in.separation = c.separation;
        // Only the times are reversed; the values stay in place, so the refusal comes from the
        // order of the times.
        if (c.backwards) std::reverse(in.baseTimes.begin(), in.baseTimes.end());
        KvrSynthesis out;
        std::string message;
        EXPECT_EQ(c.result, in.Run(out, message)) << c.name;
        // After a refusal kept must be 0, so a caller that reads the count finds no samples.
        EXPECT_EQ(c.result ? c.samples : 0, out.kept) << c.name;
        EXPECT_EQ(c.message, c.result ? std::string() : message) << c.name;
    }
}

// A non-zero answer from the callback ends the work, but the result is still 1 because at least
// two samples exist. A caller that must know about the stop has to remember it itself.
TEST(CreateKvrdata, AStopKeepsWhatWasMade) {
    Inputs in;
    KvrSynthesis out;
    std::string message;
    int reports = 0;
    ASSERT_EQ(1, CreateKvrdata(in.speeds.data(), in.speedTimes.data(), 2, in.base.data(),
                               in.baseTimes.data(), 101, in.profile.data(), 11, 20.0, 1.0, out,
                               message, [&](int, const std::string& status) {
                                   EXPECT_EQ("Computing KVR data set...", status);
                                   return ++reports == 10 ? 1 : 0;
                               }));
    // The callback is asked once a sample, and the sample of the tenth call is kept.
    EXPECT_EQ(10, out.kept);
}

// The fitted log starts and ends exactly on the window. Inside the log an end takes the
// interpolated speed, for example 10 + 10 * 10 / 100 = 11 at 110 s; beyond the log it holds the
// nearest logged speed. Log points strictly within the window stay between the two ends.
TEST(SpeedFit, TheFiveWaysALogMeetsTheWindow) {
    struct Case {
        const char* name;
        double t0, t1;
        std::vector<double> times, speeds;
    };
    // The log: 10 m/s at 100 s rising to 20 at 200 and 30 at 300.
    const Case cases[] = {
        {"log wholly before", 400, 500, {400, 500}, {30, 30}},
        {"log wholly after", 0, 50, {0, 50}, {10, 10}},
        {"window inside", 150, 250, {150, 200, 250}, {15, 20, 25}},
        {"window inside one interval", 110, 120, {110, 120}, {11, 12}},
        {"log ends early", 250, 400, {250, 300, 400}, {25, 30, 30}},
        {"log starts late", 50, 150, {50, 100, 150}, {10, 10, 15}},
        {"log inside the window", 50, 400, {50, 100, 200, 300, 400}, {10, 10, 20, 30, 30}},
    };
    for (const Case& c : cases) {
        // The fit changes both vectors in place, so each case starts from a fresh log.
        std::vector<double> times{100, 200, 300}, speeds{10, 20, 30};
        ASSERT_TRUE(FitSpeedToWindow(times, speeds, c.t0, c.t1));
        EXPECT_EQ(c.times, times) << c.name;
        EXPECT_EQ(c.speeds, speeds) << c.name;
    }
}

TEST(SlaveNoise, SineOnlyWithAPeriod) {
    std::vector<double> values(5, 1.0);
    // With a period of 0 the amplitude of 100 is ignored and just the offset of 2 is added, giving
    // 3.
    AddSlaveNoise(values.data(), 5, 1.0, 2.0, 100.0, 0.0);
    EXPECT_EQ(std::vector<double>(5, 3.0), values);
    // At 2 samples a second a period of 2 s spans 4 samples, so the sine adds 0, 1, 0 and -1 to
    // the 3 left by the first call.
    AddSlaveNoise(values.data(), 5, 2.0, 0.0, 1.0, 2.0);  // period of 4 samples
    EXPECT_NEAR(3.0, values[0], 1e-12);
    EXPECT_NEAR(4.0, values[1], 1e-12);
    EXPECT_NEAR(3.0, values[2], 1e-12);
    EXPECT_NEAR(2.0, values[3], 1e-12);
}

// ---- whole runs ------------------------------------------------------------------------------

class SimulationRun : public ::testing::Test, protected KvrImporterFixture {
protected:
    // The files and settings rebuild the inputs of the synthesis tests: 101 base readings, one a
    // second, and a profile from 100 to 200. The members declared further down already exist when
    // this body runs, so the folder and settings can be used here.
    SimulationRun() {
        std::ostringstream base;
        base << "DATE TIME FIELD\r\n";
        for (int i = 0; i <= 100; ++i) {
            char line[64];
            // Seconds past 59 carry into the minutes: the last reading, i = 100, is written
            // 10:01:40.
            std::snprintf(line, sizeof line, "05/15/03 10:%02d:%02d %d\r\n", i / 60, i % 60,
                          50000 + i);
            base << line;
        }
        dir.Write("base.dat", base.str());
        std::ostringstream profile;
        for (int j = 0; j <= 10; ++j) profile << 100 + 10 * j << "\r\n";
        dir.Write("profile.dat", profile.str());
        settings.kvr.m_strSimMagFile = (dir / "profile.dat").string();
        settings.kvr.m_strSimBaseFile = (dir / "base.dat").string();
        settings.kvr.m_nSimBaseHeader = 1;
        settings.kvr.m_nSimBaseFieldColumn = 2;
        settings.kvr.m_nSimBaseTimeColumn = 1;
        settings.kvr.m_nSimBaseDateColumn = 0;
        // Unit 2 takes the speed as metres per second: the text output moves 10 m from one second
        // to the next.
        settings.kvr.m_nSimSpeedUnits = 2;
        settings.kvr.m_dSimBoatSpeed = 10.0;
        settings.kvr.m_dSimSeparation = 20.0;
    }
    // Splitting at the newline leaves the carriage return on each line, which is why the expected
    // texts end in one.
    std::vector<std::string> Lines(const std::string& name) {
        std::vector<std::string> lines;
        std::istringstream in(TempDir::Read(dir / name));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The window is left at its defaults and no callback is passed. The return value is 1 when the
    // output was written and 0 when it was not.
    int Run(const std::string& output) {
        settings.kvr.m_strSimOutputFile = (dir / output).string();
        return RunKvrSimulation(settings.kvr, SimulationWindow{});
    }

    ScopedTz utc{"UTC"};
    TempDir dir{true};
    ScriptedMessages messages;
    Settings settings;
};

TEST_F(SimulationRun, TextOutputGolden) {
    ASSERT_EQ(1, Run("sim.dat")) << messages.last();
    const std::vector<std::string> lines = Lines("sim.dat");
    // The slave is 20 m ahead and leaves the 1000 m profile after 980 m, so the seconds 0 to 98
    // give 99 samples.
    ASSERT_EQ(100u, lines.size());  // the header and 99 samples
    EXPECT_EQ("X  Y MASTER SLAVE TRUE_MASTER VARIATION LINE DATE TIME\r", lines[0]);
    // The kept base values 50000 to 50098 have a mean of 50049, so the variation starts at -49.
    // The master is 100 - 49 = 51, and the slave, 2 higher on the profile, is 53.
    EXPECT_EQ("500000 0.000000 51.000000 53.000000 100.000000 -49.000000 0 05/15/03 10:00:00.000\r",
              lines[1]);
    EXPECT_EQ(
        "500000 10.000000 53.000000 55.000000 101.000000 -48.000000 0 05/15/03 10:00:01.000\r",
        lines[2]);
    // At 980 m the profile is 198 and the variation 50098 - 50049 = 49, so the master is 247 and
    // the slave 249. The time is 98 s after the start.
    EXPECT_EQ(
        "500000 980.000000 247.000000 249.000000 198.000000 49.000000 0 05/15/03 10:01:38.000\r",
        lines[99]);
    // Nothing is left behind in the temporary folder.
    EXPECT_EQ((std::vector<std::string>{"base.dat", "profile.dat", "sim.dat"}), dir.Entries());
}

TEST_F(SimulationRun, KvrInAnyCaseMakesADatabaseWithTheFourFieldsFilled) {
    ASSERT_EQ(1, Run("sim.KVR")) << messages.last();
    // The name keeps the case it was given, and no text file from the conversion stays beside it.
    EXPECT_EQ((std::vector<std::string>{"base.dat", "profile.dat", "sim.KVR"}), dir.Entries());
    std::unique_ptr<SurveyDoc> doc = LoadKvr(dir / "sim.KVR");
    ASSERT_NE(doc, nullptr);
    TReadingArray& readings = *doc->m_pReadingArray;
    // The last index is 98 because indices start at 0: these are the same 99 samples as in the
    // text output.
    ASSERT_EQ(98, readings.GetLastIndex());
    // Newest first: the first sample is the last reading. Fields count from 1, channels from 0.
    const int first = readings.GetLastIndex();
    EXPECT_NEAR(51.0, readings.GetValue(first, 9) / 1000.0, 1e-3);    // MASTER, field 10
    EXPECT_NEAR(53.0, readings.GetValue(first, 8) / 1000.0, 1e-3);    // SLAVE, field 9
    EXPECT_NEAR(100.0, readings.GetValue(first, 14) / 1000.0, 1e-3);  // TRUE_MASTER, field 15
    EXPECT_NEAR(-49.0, readings.GetValue(first, 15) / 1000.0, 1e-3);  // VARIATION, field 16
    // Reading 0 is the newest, the sample at 980 m. Stored values are thousandths, hence the
    // division by 1000.
    EXPECT_NEAR(980.0, readings.GetValue(0, 2) / 1000.0, 1e-3);       // Y, field 3

    // A further extension keeps it a text file.
    ASSERT_EQ(1, Run("x.kvr.txt")) << messages.last();
    EXPECT_EQ("X  Y MASTER SLAVE TRUE_MASTER VARIATION LINE DATE TIME\r", Lines("x.kvr.txt")[0]);
}

TEST_F(SimulationRun, AFailedConversionSaysWhyAndLeavesNoFile) {
    EXPECT_EQ(0, Run("missing-folder/sim.kvr"));
    // One failure gives one message; its wording is not fixed here beyond not being empty.
    ASSERT_EQ(1u, messages.texts().size());
    EXPECT_FALSE(messages.last().empty());
    EXPECT_EQ((std::vector<std::string>{"base.dat", "profile.dat"}), dir.Entries());
}

// A run that stops at a file it cannot read still tells the lines it left out of the files
// read before it.
TEST_F(SimulationRun, ARunEndedByAMissingFileTellsTheLinesItLeftOut) {
    // The profile still has two readable values, so its bad line alone does not end the run; the
    // missing base file does. The order of the messages matters: first the cause of the end, then
    // the lines left out.
    dir.Write("profile.dat", "100\r\n11x0\r\n120\r\n");
    settings.kvr.m_strSimBaseFile = (dir / "gone.dat").string();
    EXPECT_EQ(0, Run("sim.dat"));
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"Can not open file " + settings.kvr.m_strSimBaseFile,
                                        "1 line of " + settings.kvr.m_strSimMagFile +
                                            " was left out: it cannot be read whole; the first "
                                            "is line 2 \"11x0\": its value cannot be read."}));
}

TEST_F(SimulationRun, FewerThanTwoSamplesWriteNothing) {
    // 5000 m is more than the whole 1000 m track, so no sample qualifies. The check has to come
    // before the output is opened, since not even an empty file may appear.
    settings.kvr.m_dSimSeparation = 5000.0;
    EXPECT_EQ(0, Run("sim.dat"));
    EXPECT_TRUE(messages.Saw("Fewer than two samples"));
    EXPECT_EQ((std::vector<std::string>{"base.dat", "profile.dat"}), dir.Entries());
}

TEST_F(SimulationRun, AStoppedRunKeepsItsSamplesBesideTheFileTheUserHad) {
    for (const std::string name : {"sim.dat", "sim.kvr"}) {
        SCOPED_TRACE(name);
        // The existing file has the very name the run is told to write, so a stopped run that
        // wrote there would destroy it.
        const auto had = dir.Write(name, "what the user had");
        const std::string stem = name.substr(0, 3), extension = name.substr(3);
        settings.kvr.m_strSimOutputFile = had.string();
        int reports = 0;
        EXPECT_EQ(
            0,
            RunKvrSimulation(settings.kvr, SimulationWindow{}, [&](int, const std::string& status) {
                // Reports of other stages neither count nor stop the run, so it ends at the tenth
                // sample whichever output is being made.
                return status == "Computing KVR data set..." && ++reports == 10 ? 1 : 0;
            }));
        EXPECT_EQ("what the user had", TempDir::Read(had));
        // The suffix goes before the extension, as in sim-cut-short.dat, so the extension still
        // decides between text and database.
        const auto beside = dir / (stem + "-cut-short" + extension);
        EXPECT_NE(messages.last().find(beside.string()), std::string::npos) << messages.last();
        if (extension == ".dat") {
            EXPECT_EQ(11u, Lines(beside.filename().string()).size());  // the header, 10 samples
        } else {
            std::unique_ptr<SurveyDoc> doc = LoadKvr(beside);
            ASSERT_NE(doc, nullptr);
            // Ten samples give a last index of 9, the same amount as in the text file.
            EXPECT_EQ(9, doc->m_pReadingArray->GetLastIndex());
        }
    }
}

TEST_F(SimulationRun, NoiseModel) {
    // Off: the upward height changes nothing, not even the separation.
    settings.kvr.m_dSimUpwardContinue = 500.0;
    ASSERT_EQ(1, Run("plain.dat")) << messages.last();
    settings.kvr.m_dSimUpwardContinue = 0.0;
    ASSERT_EQ(1, Run("reference.dat"));
    EXPECT_EQ(Lines("reference.dat"), Lines("plain.dat"));

    // On with a period of 0: only the DC offset reaches the slave.
    settings.kvr.m_bSimAddNoise = 1;
    settings.kvr.m_dSimSlaveDc = 3.0;
    // The period keeps its default, so this amplitude has to stay without effect. The slave rises
    // from 53 to 56 by the offset alone, and the master stays at 51.
    settings.kvr.m_dSimSlaveAmplitude = 7.0;
    ASSERT_EQ(1, Run("dc.dat")) << messages.last();
    const std::vector<std::string> dc = Lines("dc.dat");
    EXPECT_EQ("500000 0.000000 51.000000 56.000000 100.000000 -49.000000 0 05/15/03 10:00:00.000\r",
              dc[1]);

    // An upward height not below the separation is refused.
    settings.kvr.m_dSimUpwardContinue = 20.0;
    EXPECT_EQ(0, Run("refused.dat"));
    EXPECT_EQ("Inconsistent LAG and UPWARD CONTINUE. Please correct.", messages.last());
}

TEST(SimulationTexts, WindowTextsAndKvrPaths) {
    ScopedTz utc("UTC");
    // The count is in seconds since 1970, and the text is in local time, so this holds because the
    // zone is set to UTC above.
    EXPECT_EQ("04:00:00.000", SimulationTimeText(1052971200));
    EXPECT_EQ("05/15/03", SimulationDateText(1052971200));
    EXPECT_EQ("12/31/99", SimulationDateText(946641600));
    // The window's dates go to the base-station reader as texts: every year of the count
    // comes back, those past 2050 written whole.
    EXPECT_EQ("01/01/2051", SimulationDateText(2556144000));
    // Up to 2050 the year is written with two digits, so the reader has to pick the century: 81
    // must come back as 1981 and 50 as 2050. From 2051 on the text carries all four.
    for (int year = 1981; year <= 2116; ++year) {
        std::tm noon{};
        // tm counts years from 1900 and months from 0, so 2 is March. timegm takes the fields as
        // UTC, matching the zone set for the test.
        noon.tm_year = year - 1900;
        noon.tm_mon = 2;
        noon.tm_mday = 1;
        noon.tm_hour = 12;
        const std::string text = SimulationDateText(timegm(&noon));
        const std::string whole = "03/01/" + std::to_string(year);
        // If the reader failed on both texts, two equal failure values would pass the comparison
        // below. Requiring a positive time for the whole year first rules that out.
        ASSERT_GT(DateTimeTextToSeconds(whole.c_str(), "12:00:00", kDateOrderMonthDayYear), 0.0)
            << whole;
        EXPECT_EQ(DateTimeTextToSeconds(text.c_str(), "12:00:00", kDateOrderMonthDayYear),
                  DateTimeTextToSeconds(whole.c_str(), "12:00:00", kDateOrderMonthDayYear))
            << year << ": " << text;
    }
    // The last extension decides, in any case of letters: b.kvr.txt ends in txt, and a bare kvr
    // has no extension at all.
    EXPECT_TRUE(IsKvrOutputPath("a/b.KvR"));
    EXPECT_FALSE(IsKvrOutputPath("b.kvr.txt"));
    EXPECT_FALSE(IsKvrOutputPath("kvr"));
}

}  // namespace
}  // namespace tarvex::test
