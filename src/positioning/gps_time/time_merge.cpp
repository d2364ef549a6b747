#include "positioning/gps_time/time_merge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <optional>

#include "model/time/lone_time_records.h"
#include "platform/output_set.h"
#include "platform/pcre_dyn_wrapper.h"
#include "platform/record_text.h"
#include "platform/seconds_date_text.h"
#include "platform/text_line_reader.h"
#include "platform/tool_run.h"

namespace tarvex {
namespace {

constexpr int kLineBuffer = 2046;
// A jump of more than this between two GPS times without a date means midnight was crossed
// (a little under a day, so that a gap in the GPS messages still counts).
constexpr double kDayChange = 84600.0;
constexpr const char* kFailure =
    "Operation failure. No data transfered to output files!\nPlease check your settings!";

constexpr int kOrder = kDateOrderMonthDayYear;

// A line read with its logger time, before the lines around it say whether it may be used.
struct TimedLine {
    double time = 0;
    std::string text;
    long number = 0;
    bool gps = false;               // a GPS line, used or not
    std::optional<double> gpsTime;  // the GPS time it teaches
    bool pulse = false;
};

struct DataLine {
    double time;
    std::string text;
    std::size_t output;
    std::size_t input;
    long number;  // of the line in its input, from 1
};

// A stamp the seconds scale refuses (a field out of range, a two-digit year it does not take,
// a date outside the scale) reads as 0 or less: never a time.
bool IsTime(double seconds) { return seconds > 0; }

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

class Patterns {
public:
    explicit Patterns(CPcreDynWrapper& pcre) : m_pcre(pcre) {}
    ~Patterns() {
        for (PcrePattern* p : m_compiled) m_pcre.Free(p);
    }
    Patterns(const Patterns&) = delete;
    Patterns& operator=(const Patterns&) = delete;

    PcrePattern* Compile(const char* pattern, std::string& errorText) {
        const char* error = nullptr;
        int offset = 0;
        PcrePattern* code = m_pcre.Compile(pattern, 0, &error, &offset, nullptr);
        if (!code) {
            char text[512];
            std::snprintf(text, sizeof text, "PCRE compilation failed at offset %d: %s\n", offset,
                          error ? error : "");
            errorText = text;
            return nullptr;
        }
        m_compiled.push_back(code);
        return code;
    }

private:
    CPcreDynWrapper& m_pcre;
    std::vector<PcrePattern*> m_compiled;
};

std::string MoveDate(const std::string& date, double by) {
    const double start = DateTimeTextToSeconds(date.c_str(), "00:00:00.000", kOrder);
    char d[kDateTextSize], t[kTimeTextSize];
    SecondsToDateTimeText(start + by, d, t, kOrder);
    return d;
}

// Reports every hundredth of the way; true when the user asked to stop.
class Reporter {
public:
    Reporter(const TimeMergeProgress& progress, const char* text)
        : m_progress(progress), m_text(text) {}
    // By position in a file: when it has moved more than a hundredth since the last report.
    bool Step(double done, double total) {
        if (!m_progress || total <= 0 || done - m_last <= total / 100.0) return false;
        m_last = done;
        return m_progress(static_cast<int>(done * 100.0 / total), m_text) != 0;
    }
    // By entries of a list: at every hundredth of them, and at every entry of a short one.
    bool Entry(std::size_t k, std::size_t count) {
        if (!m_progress || static_cast<double>(k) < m_next) return false;
        m_next += std::max(1.0, static_cast<double>(count) / 100.0);
        return m_progress(
                   static_cast<int>(static_cast<double>(k) * 100.0 / static_cast<double>(count)),
                   m_text) != 0;
    }

private:
    const TimeMergeProgress& m_progress;
    const char* m_text;
    double m_last = 0;
    double m_next = 0;
};

}  // namespace

int MergeGpsAndDataTimes(CPcreDynWrapper& pcre, const TimeMergeSetup& setup, std::string& errorText,
                         const TimeMergeProgress& progress, std::string* notice) {
    errorText.clear();
    if (notice) notice->clear();
    const std::size_t nIn = setup.inputs.size(), nOut = setup.outputs.size();
    if (!(nOut == nIn || nOut == 1)) {
        errorText = "Number or output files should be the same as input files or one!";
        return -1;
    }
    Patterns patterns(pcre);
    const PcrePattern* gps = patterns.Compile(setup.gpsPattern.c_str(), errorText);
    if (!gps) return -1;
    const PcrePattern* data = patterns.Compile(setup.dataPattern.c_str(), errorText);
    if (!data) return -1;
    const PcrePattern* pps = nullptr;
    if (setup.ppsPattern && !(pps = patterns.Compile(setup.ppsPattern, errorText))) return -1;

    // Every output is checked against the inputs and the other outputs before any is made.
    OutputSet outputs;
    for (const std::string& input : setup.inputs) outputs.AddInput(input);
    for (const std::string& name : setup.outputs) outputs.AddOutput(name);
    if (std::string clash = outputs.CheckNames(); !clash.empty()) {
        errorText = clash;
        return -1;
    }
    const bool outputsOk = outputs.Open();
    const std::string outputError = outputsOk ? std::string() : outputs.errorText();

    bool cancelled = false;
    std::map<double, double> pairs;  // logger time → GPS time, the first pair for a time stays
    std::vector<double> pulses;
    std::vector<DataLine> lines;
    std::string currentDate = setup.defaultDate;
    double lastGps = -1;
    // Per input, the lines left out (cut, damaged, not of the logger's form, a logger stamp
    // that cannot be read, out of time order, no two GPS times around them) and the GPS lines
    // whose GPS time is not used. The run tells them, in the text of a whole run's notice or
    // at the end of errorText, or by itself when the merge ends otherwise.
    ToolRun run;
    for (std::size_t i = 0; outputsOk && !cancelled && i < nIn; ++i) {
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(setup.inputs[i].c_str(), "r"),
                                                           std::fclose);
        if (!in) {
            errorText = "Cannot open data file.";
            return -1;
        }
        std::fseek(in.get(), 0, SEEK_END);
        const double length = static_cast<double>(std::ftell(in.get()));
        std::rewind(in.get());
        Reporter report(progress, "Indexing data file...");
        const std::size_t output = nOut == 1 ? 0 : i;
        // A line longer than the buffer comes in several pieces of the same number.
        TextLineReader reader(in.get(), kLineBuffer - 1);
        std::vector<TimedLine> timedLines;
        TextRecord record(run.Refused(setup.inputs[i]));
        while (reader.Next(record)) {
            const std::string& line = record.Text();
            const long number = record.Number();
            if (report.Step(reader.BytesRead(), length)) {
                record.NotARecord("the user stopped the merge: nothing is written");
                cancelled = true;
                break;
            }
            if (IsBlank(line)) {
                record.NotARecord("a blank line");
                continue;
            }
            if (std::string fault = ControlByteFault(line); !fault.empty()) {
                record.Refuse(std::move(fault));
                continue;
            }
            std::string date, time, fault;
            if (ExtractTimeFields(pcre, line, data, date, time, setup.names, currentDate.c_str(),
                                  &fault) != 2) {
                record.Refuse(fault.empty() ? "the data pattern reads no date and time in it"
                                            : fault);
                continue;
            }
            const double t = DateTimeTextToSeconds(date.c_str(), time.c_str(), kOrder);
            if (!IsTime(t)) {
                record.Refuse("its date or time cannot be read");
                continue;
            }

            TimedLine timed;
            timed.time = t;
            timed.text = line;
            timed.number = number;
            std::string gpsDate, gpsTime, gpsFault;
            const int gpsFields = ExtractTimeFields(pcre, line, gps, gpsDate, gpsTime, setup.names,
                                                    nullptr, &gpsFault);
            if (gpsFields == kFieldNotANumber)
                run.Flagged(setup.inputs[i]).Note(number, line, gpsFault);
            if (gpsFields >= 1 && !gpsTime.empty()) {
                timed.gps = true;
                double g;
                if (!gpsDate.empty()) {
                    g = DateTimeTextToSeconds(gpsDate.c_str(), gpsTime.c_str(), kOrder);
                    if (IsTime(g)) currentDate = gpsDate;
                } else {
                    g = DateTimeTextToSeconds(currentDate.c_str(), gpsTime.c_str(), kOrder);
                    if (lastGps >= 0 && std::fabs(g - lastGps) > kDayChange) {
                        currentDate = MoveDate(currentDate, g > lastGps ? -86400.0 : 86400.0);
                        g = DateTimeTextToSeconds(currentDate.c_str(), gpsTime.c_str(), kOrder);
                    }
                }
                if (IsTime(g)) {
                    timed.gpsTime = g;
                    lastGps = g;
                } else {
                    run.Flagged(setup.inputs[i])
                        .Note(number, line,
                              "its GPS date or time cannot be read: it gives no GPS time");
                }
            }
            if (pps) {
                int ovector[30];
                timed.pulse = pcre.Exec(pps, nullptr, line.c_str(), static_cast<int>(line.size()),
                                        0, 0, ovector, 30) >= 0;
            }
            timedLines.push_back(std::move(timed));
            record.Keep();  // timed; a lone line is still left out below, and told
        }
        if (cancelled) break;
        // A line whose logger time, or a GPS line whose GPS time, runs against the lines
        // around it is damaged: it neither times nor is timed.
        std::vector<double> loggerTimes, gpsTimes;
        for (const TimedLine& timed : timedLines) loggerTimes.push_back(timed.time);
        const std::vector<bool> loneLogger = LoneRecords(loggerTimes);
        std::vector<std::size_t> gpsLines;
        for (std::size_t k = 0; k < timedLines.size(); ++k)
            if (!loneLogger[k] && timedLines[k].gpsTime) {
                gpsLines.push_back(k);
                gpsTimes.push_back(*timedLines[k].gpsTime);
            }
        std::vector<bool> lone = loneLogger;
        const std::vector<bool> loneGps = LoneRecords(gpsTimes);
        for (std::size_t k = 0; k < gpsLines.size(); ++k)
            if (loneGps[k]) lone[gpsLines[k]] = true;
        for (std::size_t k = 0; k < timedLines.size(); ++k) {
            TimedLine& timed = timedLines[k];
            if (lone[k]) {
                run.Refused(setup.inputs[i]).Note(timed.number, timed.text, kLoneRecordReason);
                continue;
            }
            if (timed.gpsTime) pairs.emplace(timed.time, *timed.gpsTime);
            if (timed.pulse) pulses.push_back(timed.time);
            if (setup.outputContent == 1 && (timed.gps || timed.pulse)) continue;
            lines.push_back({timed.time, std::move(timed.text), output, i, timed.number});
        }
    }

    if (outputsOk && !cancelled && !pulses.empty()) {
        std::map<double, double> timed;
        Reporter report(progress, "Assigning PPS time...");
        for (std::size_t k = 0; k < pulses.size(); ++k) {
            if (report.Entry(k, pulses.size())) {
                cancelled = true;
                break;
            }
            const double p = pulses[k];
            auto n = pairs.lower_bound(p);
            if (setup.ppsAlignment == 0) {
                if (n != pairs.end()) timed.emplace(p, n->second);
            } else if (n != pairs.end() && n->first == p) {
                timed.emplace(p, n->second);
            } else if (n != pairs.begin()) {
                timed.emplace(p, std::prev(n)->second);
            }
        }
        pairs = std::move(timed);
    }

    std::size_t written = 0;
    bool writeFailed = false;
    std::vector<const DataLine*> unbracketed;
    if (outputsOk && !cancelled && !pairs.empty() && !lines.empty()) {
        // Logger-time order; lines of equal time keep their file order.
        std::stable_sort(lines.begin(), lines.end(),
                         [](const DataLine& a, const DataLine& b) { return a.time < b.time; });
        if (setup.reverse) std::reverse(lines.begin(), lines.end());
        Reporter report(progress, "Correcting time stamps...");
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (report.Entry(k, lines.size())) {
                cancelled = true;
                break;
            }
            DataLine& line = lines[k];
            const double h = line.time;
            auto n = pairs.lower_bound(h);
            auto t = pairs.end(), u = pairs.end();
            if (n == pairs.begin()) {
                t = n;
                u = std::next(n);
            } else if (n == pairs.end()) {
                if (pairs.size() >= 2) {
                    u = std::prev(pairs.end());
                    t = std::prev(u);
                }
            } else if (n->first == h) {
                t = u = n;
            } else {
                t = std::prev(n);
                u = n;
            }
            if (t == pairs.end() || u == pairs.end()) {
                unbracketed.push_back(&line);
                continue;
            }
            double g = u->first == h ? t->second
                                     : t->second + (u->second - t->second) * (h - t->first) /
                                                       (u->first - t->first);
            g += setup.timeBias;
            char d[kDateTextSize], tm[kTimeTextSize];
            SecondsToDateTimeText(g, d, tm, kOrder);
            std::string date = d, time = tm;
            RewriteTimeFields(pcre, line.text, data, date, time, setup.names,
                              setup.defaultDate.c_str());
            std::string out = line.text;
            if (setup.timeStamps) out += " " + date + " " + time;
            out += "\r\n";
            if (!outputs.WriteRecord(line.output, out)) {
                errorText = outputs.errorText();
                writeFailed = true;
                break;
            }
            ++written;
        }
    }

    // Told in file order, whatever order the lines were corrected in.
    std::sort(unbracketed.begin(), unbracketed.end(), [](const DataLine* a, const DataLine* b) {
        return a->input != b->input ? a->input < b->input : a->number < b->number;
    });
    for (const DataLine* line : unbracketed)
        run.Refused(setup.inputs[line->input])
            .Note(line->number, line->text, "no two GPS times lie around it to correct it");
    const std::string told = run.TakeReport();
    if (notice) *notice = told;

    // A run that is not whole says so with what was left out; a whole one gives it as notice.
    const auto withTold = [&](const std::string& text) {
        return told.empty() ? text : text + "\n" + told;
    };
    if (writeFailed) {
        outputs.Stop(RunEnd::Failed, Partial::Drop, errorText);
        errorText = withTold(outputs.errorText());
        if (notice) notice->clear();
        return -1;
    }
    // What a cancel had written is kept, beside each file the user had.
    if (cancelled) {
        outputs.Stop(RunEnd::Cancelled, Partial::Keep, "Operation aborted!");
        errorText = withTold(outputs.errorText());
        if (notice) notice->clear();
        return 0;
    }
    if (written == 0 || !outputsOk) {
        outputs.Stop(RunEnd::Failed, Partial::Drop);
        errorText =
            withTold(outputError.empty() ? std::string(kFailure) : kFailure + ("\n" + outputError));
        if (notice) notice->clear();
        return -1;
    }
    switch (outputs.Finish()) {
        case RunOutcome::Done:
            return 1;
        case RunOutcome::NothingWritten:
            // An input that gave no line leaves its output as it was, and the run says so.
            errorText = withTold(outputs.errorText());
            if (notice) notice->clear();
            return 0;
        default:
            errorText = outputs.errorText();
            return -1;
    }
}

}  // namespace tarvex
