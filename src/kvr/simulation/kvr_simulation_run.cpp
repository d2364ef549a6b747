/*
 * Turns a field profile, a base-station record and a boat speed into a synthetic two-sensor
 * recording and writes it to disk. RunKvrSimulation first refuses an output that is also an input,
 * then loads the profile, the base record and the speed; the base record comes before the speed
 * because its first and last times set the span the speed must cover. CreateKvrdata makes the
 * samples, the optional noise step changes the slave alone, and the output name's ending picks the
 * writer. The KVR writer goes through a temporary text file and the column converter. A stop
 * arrives as the progress callback's non-zero answer and travels on as a stopped flag.
 */
#include "kvr/simulation/kvr_simulation_run.h"

#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kvr/simulation/column_series.h"
#include "kvr/surfer_to_kvr/columns_to_kvr.h"
#include "platform/ascii_case.h"
#include "platform/message_box.h"
#include "platform/output_set.h"
#include "platform/progress.h"
#include "platform/seconds_date_text.h"
#include "platform/temp_file.h"
#include "platform/tool_run.h"
#include "processing/spectral_filters.h"

namespace tarvex {
namespace {

// localtime_r fills this function's own struct rather than a shared static one. The result follows
// the machine's time zone.
std::tm LocalTm(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

void Tell(const std::string& text) { ShowMessage(text, MsgIcon::Information); }

ColumnSeriesRequest TimedSeries(const std::string& path, int valueColumn, int timeColumn,
                                int dateColumn, int dateOrder) {
    ColumnSeriesRequest request;
    request.path = path;
    request.valueColumn = valueColumn;
    request.timeColumn = timeColumn;
    request.dateColumn = dateColumn;
    request.wantTimes = true;
    request.dateOrder = dateOrder;
    return request;
}

// The converter's progress reports reach the run's progress as "Converting to KVR format...".
class ConversionProgress final : public IProgress {
public:
    // Holds a reference, not a copy, so the callback must outlive this object.
    explicit ConversionProgress(const SimulationProgress& progress) : m_progress(progress) {}
    void SetTitle(const std::string&) override {}
    int SetRange(int, int) override { return 1; }
    int SetStep(int) override { return 1; }
    // A non-zero answer from the callback is only remembered here; the converter learns of it at a
    // later cancel check, not from the return value.
    int SetPos(int pos) override {
        if (m_progress && m_progress(pos, "Converting to KVR format...")) m_cancel = true;
        return 0;
    }
    int OffsetPos(int) override { return 0; }
    int StepIt() override { return 0; }
    void SetStatus(const std::string&) override {}
    void SetInfoText1(const std::string&) override {}
    void SetInfoText2(const std::string&) override {}
    void SetByteCountText(const std::string&) override {}
    // Reading the request also clears it, so one Stop is reported once.
    bool CheckCancel() override {
        const bool asked = m_cancel;
        m_cancel = false;
        return asked;
    }

private:
    const SimulationProgress& m_progress;
    bool m_cancel = false;
};

// With `stopped`, a Stop pressed while the lines are written (the last one's report
// included) ends the writing and is told there.
bool WriteText(std::FILE* out, const KvrSynthesis& data, const SimulationProgress& progress,
               bool* stopped = nullptr) {
    // A true result means the stream accepted the text, part of which may still be buffered. A
    // full disk may show only when the caller closes the stream, so the close has to be checked
    // too.
    if (std::fputs(SimulationTextHeader().c_str(), out) < 0) return false;
    for (int i = 0; i < data.kept; ++i) {
        if (std::fputs(SimulationTextLine(data, i).c_str(), out) < 0) return false;
        // The product is taken in long long because (i + 1) * 100 leaves the int range beyond
        // about 21 million samples. With 200 samples, i = 49 reports 25. When no `stopped` pointer
        // was given, a non-zero answer is ignored and the writing goes on.
        if (progress &&
            progress(static_cast<int>(static_cast<long long>(i + 1) * 100 / data.kept),
                     "Writing data file...") &&
            stopped) {
            *stopped = true;
            break;
        }
    }
    return true;
}

// Where a stopped run's samples go: the output's own name where no file was, else beside it.
std::string StoppedRunTarget(const std::string& output) {
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as an
    // existing file and is not written through.
    return std::filesystem::exists(std::filesystem::symlink_status(output, error))
               ? CutShortName(output)
               : output;
}

// What the user is told after a stopped run kept its samples in `target`.
std::string StoppedRunText(const std::string& output, const std::string& target) {
    return "The simulation was stopped.\n" +
           (target == output ? output + " holds what was made before the run stopped."
                             : output + " is unchanged; what was made is kept in " + target);
}

// The samples are first written as text, which the column converter then turns into the database.
// A stopped run returns 0 even when its database was written in full, because the caller asked for
// a whole run.
int WriteKvrOutput(const std::string& requested, const KvrSynthesis& data,
                   const SimulationProgress& progress) {
    // A stopped run's samples never replace the file the user had.
    const std::string output = data.stopped ? StoppedRunTarget(requested) : requested;
    TempFile text = TempFile::Create("kvrsim", TempFile::Lifetime::RemoveOnDestroy);
    if (!text.ok()) {
        Tell("Can create temporary output file. Stop");
        return 0;
    }
    // The stream gets a duplicate of the descriptor, so it stays usable after the TempFile closes
    // its own. The TempFile still holds the path, which the converter needs further down.
    std::FILE* out = fdopen(dup(text.fd()), "wb");
    text.Close();
    if (!out) {
        Tell("Can not open output file. Stop");
        return 0;
    }
    // No `stopped` pointer is passed, so a Stop in this step does not shorten the text; the
    // conversion that follows has its own cancel check.
    const bool written = WriteText(out, data, progress);
    // fclose stands first in the test so that the stream is closed even after a failed write. It
    // also flushes the last buffered lines, which must be in the file before the converter opens
    // it by path.
    if (std::fclose(out) != 0 || !written) {
        Tell("Can not open output file. Stop");
        return 0;
    }
    if (progress) progress(0, "Converting to KVR format...");
    // X, Y, MASTER, SLAVE, TRUE_MASTER, VARIATION, LINE, DATE, TIME.
    const int mapping[] = {2, 3, 10, 9, 15, 16, 0, 0, 4};
    std::error_code error;
    const auto size = std::filesystem::file_size(text.path(), error);
    ConversionProgress shown(progress);
    // The size is what the converter measures its percentage against. A size of 0 makes it stop at
    // the first line after the header, so an unreadable size ends the conversion.
    kvr::SetColumnsToKvrProgress(&shown, error ? 0 : static_cast<int64_t>(size));
    std::string message;
    // Each mapping entry is the 1-based record field that the text column at that position fills,
    // and 0 means the column is not stored: Y, at index 1, goes to field 3. LINE has 0 there but
    // is handed over separately as column index 6, where it splits the rows into survey lines.
    const int converted = kvr::ConvertColumnsToKvr(text.path(), output, mapping, 9, 6, message);
    // The hook outlives this call while `shown` does not, so it is cleared before any of the
    // returns below.
    kvr::SetColumnsToKvrProgress(nullptr, 0);
    // The text file goes with `text`, whatever became of the conversion.
    if (converted != 0) {
        Tell(message.empty() ? "Can not convert the data set to KVR format." : message);
        return 0;
    }
    if (data.stopped) {
        Tell(StoppedRunText(requested, output));
        return 0;
    }
    return 1;
}

int WriteTextOutput(const std::string& output, const KvrSynthesis& data,
                    const SimulationProgress& progress) {
    OutputSet file;
    file.AddOutput(output);
    if (!file.Open()) {
        Tell("Can not open output file. Stop\n" + file.errorText());
        return 0;
    }
    // Starting from the synthesis's flag sends a stop made there and a stop made while writing
    // into the same branch below.
    bool stopped = data.stopped;
    const bool written = WriteText(file.stream(0), data, progress, &stopped);
    file.CountRecord(0, static_cast<std::size_t>(data.kept));
    // What a stopped run made is kept, but never over the file the user had.
    if (written && stopped) {
        file.Stop(RunEnd::Cancelled, Partial::Keep, "The simulation was stopped.");
        Tell(file.errorText());
        return 0;
    }
    // A write that failed left the stream in error: Finish then replaces nothing and says why.
    if (file.Finish() != RunOutcome::Done) {
        Tell("Can not open output file. Stop\n" + file.errorText());
        return 0;
    }
    return 1;
}

// Why the output may not be written: it is one of the run's inputs ("" when it may be).
std::string OutputClash(const KvrSettings& s) {
    // This set serves only to compare names and is not opened. The speed file takes part only when
    // it will be read, so with a constant speed a leftover file name cannot block the output.
    OutputSet run;
    run.AddInput(s.m_strSimMagFile);
    run.AddInput(s.m_strSimBaseFile);
    if (!s.m_bSimConstantSpeed) run.AddInput(s.m_strSimSpeedFile);
    run.AddOutput(s.m_strSimOutputFile);
    return run.CheckNames();
}

}  // namespace

std::string SimulationTimeText(std::int64_t seconds) {
    const std::tm tm = LocalTm(seconds);
    char text[32];
    // The input is in whole seconds, so the milliseconds are a fixed .000.
    std::snprintf(text, sizeof text, "%2.2d:%2.2d:%2.2d.000", tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

std::string SimulationDateText(std::int64_t seconds) {
    const std::tm tm = LocalTm(seconds);
    // Read back by the base-station window as a month/day/year text.
    char text[32];
    // tm_mon counts from 0 and tm_year from 1900, hence the two additions.
    std::snprintf(text, sizeof text, "%2.2d/%2.2d/%2.2ld", tm.tm_mon + 1, tm.tm_mday,
                  DateTextYear(tm.tm_year + 1900L));
    return text;
}

bool IsKvrOutputPath(const std::string& path) {
    // Without this test size() - 4 would wrap around for a shorter path and substr would throw. A
    // path that is just ".kvr" passes.
    if (path.size() < 4) return false;
    return AsciiLower(path.substr(path.size() - 4)) == ".kvr";
}

std::string SimulationTextHeader() {
    return "X  Y MASTER SLAVE TRUE_MASTER VARIATION LINE DATE TIME\r\n";
}

// X is fixed at 500000 and Y is the distance, so the track runs straight along Y. TRUE_MASTER
// takes the centred variation off the master again: a master of 50012 with a variation of 2 gives
// 50010. LINE is 0 in each row, which makes the whole recording one survey line. The column order
// must stay in step with SimulationTextHeader and with the mapping in WriteKvrOutput.
std::string SimulationTextLine(const KvrSynthesis& data, int i) {
    char date[kDateTextSize] = "", time[kTimeTextSize] = "";
    SecondsToDateTimeText(data.time[i], date, time, kDateOrderMonthDayYear);
    char line[512];
    std::snprintf(line, sizeof line, "500000 %lf %lf %lf %lf %lf 0 %s %s\r\n", data.distance[i],
                  data.master[i], data.slave[i], data.master[i] - data.variation[i],
                  data.variation[i], date, time);
    return line;
}

int RunKvrSimulation(const KvrSettings& s, const SimulationWindow& window,
                     const SimulationProgress& progress) {
    if (const std::string clash = OutputClash(s); !clash.empty()) {
        Tell(clash);
        return 0;
    }
    double separation = s.m_dSimSeparation;
    const double up = s.m_dSimUpwardContinue;
    // The separation is treated as the slanted side of a right triangle whose upright side is the
    // continuation height, and the synthesis gets the remaining side along the track. A separation
    // of 5 with a height of 3 gives sqrt(25 - 9) = 4. A height equal to or above the separation
    // leaves nothing along the track and is refused.
    if (s.m_bSimAddNoise && up > 0.0) {
        const double square = separation * separation - up * up;
        if (square <= 0.0) {
            Tell("Inconsistent LAG and UPWARD CONTINUE. Please correct.");
            return 0;
        }
        separation = std::sqrt(square);
    }
    // Date and time of day come from separate values, so each text uses only its own half of the
    // value it is given.
    const std::string startTime = SimulationTimeText(window.startTime),
                      startDate = SimulationDateText(window.startDate);
    const std::string stopTime = SimulationTimeText(window.stopTime),
                      stopDate = SimulationDateText(window.stopDate);
    std::fprintf(stderr, " Start time %s %s\n", startTime.c_str(), startDate.c_str());
    std::fprintf(stderr, " Stop time %s %s\n", stopTime.c_str(), stopDate.c_str());

    std::string message;
    std::vector<double> profile;
    ColumnSeriesRequest profileRequest;
    profileRequest.path = s.m_strSimMagFile;
    profileRequest.valueColumn = s.m_nSimMagColumn;
    // Lines whose value cannot be read, of each file, told once the files are read (or after
    // the message of a file that ends the run).
    ToolRun run;
    // No times are asked for, since the profile's points are later spread evenly over the track.
    if (LoadColumnSeries(profileRequest, profile, nullptr, message,
                         run.Refused(s.m_strSimMagFile)) != 0) {
        Tell(message);
        return 0;
    }

    std::vector<double> base, baseTimes;
    ColumnSeriesRequest baseRequest =
        TimedSeries(s.m_strSimBaseFile, s.m_nSimBaseFieldColumn, s.m_nSimBaseTimeColumn,
                    s.m_nSimBaseDateColumn, s.m_nSimBaseTimeFormat);
    baseRequest.headerRows = s.m_nSimBaseHeader;
    baseRequest.noValue = s.m_dSimNoValue;
    baseRequest.useWindow = !s.m_bSimAllBaseData;
    baseRequest.startTime = startTime;
    baseRequest.startDate = startDate;
    baseRequest.stopTime = stopTime;
    baseRequest.stopDate = stopDate;
    if (LoadColumnSeries(baseRequest, base, &baseTimes, message, run.Refused(s.m_strSimBaseFile)) !=
        0) {
        Tell(message);
        return 0;
    }
    // These two times bound the synthetic recording. Taking them needs at least one base time,
    // because front() and back() are undefined on an empty vector.
    const double t0 = baseTimes.front(), t1 = baseTimes.back();

    std::vector<double> speeds, speedTimes;
    if (s.m_bSimConstantSpeed) {
        // Two equal points at the ends of the span let a constant speed pass through the same
        // interpolation as a log.
        speedTimes = {t0, t1};
        speeds = {s.m_dSimBoatSpeed, s.m_dSimBoatSpeed};
    } else {
        const ColumnSeriesRequest speedRequest =
            TimedSeries(s.m_strSimSpeedFile, s.m_nSimSpeedColumn, s.m_nSimSpeedTimeColumn,
                        s.m_nSimSpeedDateColumn, s.m_nSimSpeedTimeFormat);
        if (LoadColumnSeries(speedRequest, speeds, &speedTimes, message,
                             run.Refused(s.m_strSimSpeedFile)) != 0) {
            Tell(message);
            return 0;
        }
        if (!FitSpeedToWindow(speedTimes, speeds, t0, t1)) {
            Tell("Can not allocate memory to adjust speed model. Stop.");
            return 0;
        }
    }
    // The constant speed is converted here as well: 10 knots become 5.14444 m/s. With m/s the
    // integrated distances come out in metres, the unit of the separation.
    for (double& v : speeds) v = SpeedToMetresPerSecond(v, s.m_nSimSpeedUnits);
    if (const std::string told = run.TakeReport(); !told.empty()) Tell(told);

    KvrSynthesis data;
    // A stopped synthesis that has at least two samples also returns 1, with data.stopped set, so
    // it goes on through the noise step to the writer. A result of 0 leaves nothing to write.
    if (!CreateKvrdata(speeds.data(), speedTimes.data(), static_cast<int>(speeds.size()),
                       base.data(), baseTimes.data(), static_cast<int>(base.size()), profile.data(),
                       static_cast<int>(profile.size()), separation, s.m_dSimMagRate, data, message,
                       progress)) {
        Tell(message);
        return 0;
    }
    if (s.m_bSimAddNoise) {
        char upwardError[256] = "";
        // The continuation comes before the noise, so the added offset and sine are not filtered
        // by it. It is given the mean spacing because the samples are even in time, and their
        // distances vary with the speed.
        if (UpwardContinue(data.slave.data(), data.kept, data.meanSpacing, up, upwardError) < 0)
            Tell(upwardError);
        AddSlaveNoise(data.slave.data(), data.kept, s.m_dSimMagRate, s.m_dSimSlaveDc,
                      s.m_dSimSlaveAmplitude, s.m_dSimSlavePeriod);
    }
    if (progress) progress(0, "Writing data file...");
    return IsKvrOutputPath(s.m_strSimOutputFile)
               ? WriteKvrOutput(s.m_strSimOutputFile, data, progress)
               : WriteTextOutput(s.m_strSimOutputFile, data, progress);
}

}  // namespace tarvex
