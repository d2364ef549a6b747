/*
 * Drives the engine from input file to output file. Run loads the records as points, has them
 * linked and iterated, then reads the input a second time and adds each line's correction to its
 * original values. The two passes are tied together by the line counter, whose number serves as
 * the engine's line id and later as the key to the correction. The engine calls back through
 * OnLinkProgress and OnIterate, which move the progress bar, gather the figures and pass on a
 * Stop. The output and the optional statistics are committed only at the end of Run.
 */
#include "processing/destripe/destripe_job.h"

#include <algorithm>
#include <cstdio>

#include "platform/atomic_file.h"
#include "platform/c_locale.h"
#include "platform/message_box.h"
#include "platform/progress.h"
#include "platform/tool_run.h"
#include "processing/destripe/clean_line.h"
#include "processing/destripe/destripe_messages.h"
#include "processing/destripe/destripe_records.h"

namespace tarvex {

namespace {

template <typename... Args>
std::string Formatted(const char* format, Args... args) {
    char buffer[512];
    const int n = std::snprintf(buffer, sizeof buffer, format, args...);
    // A longer text is cut to the 511 characters that fit, and a formatting error gives an empty
    // string.
    return n > 0
               ? std::string(buffer, static_cast<std::size_t>(std::min<int>(n, sizeof buffer - 1)))
               : std::string();
}

// Output rows collected in memory and handed to the file in large pieces.
class RowWriter {
public:
    // Holds only a reference, so the file must outlive the writer. There is no flush on
    // destruction: the owner has to call Flush after the last Add or lose the remaining rows.
    explicit RowWriter(AtomicFile& file) : m_file(file) {}
    void Add(const std::string& text) {
        m_buffer += text;
        // A failure here is not reported at once; m_ok keeps it, and the final Flush returns
        // false.
        if (m_buffer.size() > (1u << 16)) Flush();
    }
    bool Flush() {
        if (!m_ok) return false;
        m_ok = m_file.Write(m_buffer);
        m_buffer.clear();
        return m_ok;
    }

private:
    AtomicFile& m_file;
    std::string m_buffer;
    bool m_ok = true;
};

}  // namespace

std::string MaxCorrectionText(const DestripeFigures& f) {
    CLocaleScope cLocale;
    return Formatted("%.3lf", f.maxCorrection);
}

std::string DisbalanceText(double now, double was) {
    CLocaleScope cLocale;
    // Rounded to whole percents: 12.4 now and 57.8 before read "12 was 58".
    return Formatted("%.0lf was %.0lf", now, was);
}

// Setup and progress are kept as references and must outlive the job.
DestripeJob::DestripeJob(const DestripeSetup& setup, IProgress& progress)
    : m_setup(setup), m_progress(progress) {}

// The answer 1 makes Link set the state, from which Run concludes the cancel. The message is shown
// here, so Run stays silent.
int DestripeJob::OnLinkProgress(int percent) {
    m_progress.SetPos(percent);
    if (!m_progress.CheckCancel()) return 0;
    ShowMessage(kDestripeCanceled, MsgIcon::Stop);
    return 1;
}

int DestripeJob::OnIterate(int iteration, int maxIterations, double maxCorrection,
                           double maxDisbalancePercent, double avgDisbalancePercent) {
    // Zero iterations would divide by zero. The iteration counts from 0, so the last of 10 shows
    // 90.
    if (maxIterations != 0) m_progress.SetPos(static_cast<int>(100LL * iteration / maxIterations));
    m_figures.maxCorrection = maxCorrection;
    m_figures.maxDisbalance = maxDisbalancePercent;
    m_figures.avgDisbalance = avgDisbalancePercent;
    // The disbalance is counted before the step is applied, so the first call delivers the figures
    // of the uncorrected data, kept as the "was" values.
    if (m_firstIteration) {
        m_firstIteration = false;
        m_figures.maxDisbalanceWas = maxDisbalancePercent;
        m_figures.avgDisbalanceWas = avgDisbalancePercent;
    }
    if (onFigures) onFigures(m_figures);
    if (!m_progress.CheckCancel()) return 0;
    ShowMessage(kDestripeCanceled, MsgIcon::Stop);
    // This Stop ends only the iterations; Run goes on and writes the output with the corrections
    // reached so far.
    m_stoppedIterating = true;
    return 1;
}

// Feeds every readable record to the engine, which needs its grid set up beforehand. Messages are
// shown here, so the caller only passes the outcome on.
DestripeJob::Outcome DestripeJob::LoadPoints(RefusedLines& refused) {
    DestripeRecordReader reader(m_setup, refused);
    if (!reader.Open()) {
        ShowMessage(kDestripeCannotOpenInput, MsgIcon::Stop);
        return Outcome::CannotOpenInput;
    }
    DestripeLineCounter lines(m_setup);
    m_progress.SetPos(0);
    m_progress.SetStatus("Loading data file...");
    bool any = false;
    while (reader.Next() == DestripeRecordReader::Result::Record) {
        bool newLine = false;
        const int counter = lines.Next(reader.record(), &newLine);
        // The bar moves once per survey line, and not at all when the number of lines is unknown.
        if (newLine && m_setup.linesFound > 0)
            m_progress.SetPos(static_cast<int>(100LL * counter / m_setup.linesFound));
        const DestripeRecord& r = reader.record();
        // The result is not used: a point outside the grid is simply no help to the engine, while
        // running out of memory shows in state() below. The counter, not a number from the record,
        // is the line id.
        AddPoint(r.x, r.y, r.field, counter);
        any = true;
        // nothing left out: the run fails, says so, and writes nothing
        if (state()) {
            ShowMessage(kDestripeNoMemory, MsgIcon::Stop);
            return Outcome::NoMemory;
        }
        if (m_progress.CheckCancel()) {
            ShowMessage("Data reading aborted!", MsgIcon::Stop);
            return Outcome::ReadAborted;
        }
    }
    // An input without one readable data line would replace the output and the statistics
    // with empty ones.
    if (!any) {
        ShowMessage("No data line of " + m_setup.inputFile + " could be read: nothing was written.",
                    MsgIcon::Stop);
        return Outcome::NothingRead;
    }
    return Outcome::Completed;
}

// Corrects the original records rather than the thinned cells, so points that lost their cell, or
// lay outside the grid, are still written.
DestripeJob::Outcome DestripeJob::WriteOutput(AtomicFile& file, RefusedLines& refused) {
    DestripeRecordReader reader(m_setup, refused);
    if (!reader.Open()) {
        ShowMessage(kDestripeCannotOpenInput, MsgIcon::Stop);
        return Outcome::CannotOpenInput;
    }
    if (!file.OpenUnlessSameAs(m_setup.inputFile)) {
        ShowMessage(file.errorText(), MsgIcon::Stop);
        return Outcome::WriteFailed;
    }
    CLocaleScope cLocale;
    RowWriter out(file);
    const bool smooth = m_setup.smooth;
    // Smoothed rows have no correction column, so the header differs with the mode.
    out.Add(smooth ? "X          Y          T     LINE\r\n"
                   : "X          Y          T   CONST_CORR  LINE\r\n");
    m_progress.SetStatus("Applying corrections...");
    m_progress.SetPos(0);

    CCleanLine clean;
    clean.Init();
    clean.SetStopAtLineEnd(1);
    clean.SetSplitDistance(-1.0);
    clean.SetDynamicRange(m_setup.dynamicRange);
    // Writes one collected line: the points are analysed first, then the line's constant
    // correction is added to every resulting value.
    auto writeLine = [&](double correction, int number) {
        clean.Analyze();
        const double *x = nullptr, *y = nullptr, *v = nullptr;
        const int n = clean.GetResult(&x, &y, &v);
        for (int i = 0; i < n; ++i)
            out.Add(Formatted("%lf %lf %lf", x[i], y[i], v[i] + correction) +
                    Formatted(" %d\r\n", number));
    };

    // Begins afresh with the same setup, because the numbers must come out as they did in
    // LoadPoints for the corrections to match.
    DestripeLineCounter lines(m_setup);
    DestripeRecord previous;
    int counter = 0;
    bool any = false;
    while (reader.Next() == DestripeRecordReader::Result::Record) {
        const DestripeRecord& r = reader.record();
        bool newLine = false;
        counter = lines.Next(r, &newLine);
        if (newLine && m_setup.linesFound > 0)
            m_progress.SetPos(static_cast<int>(100LL * counter / m_setup.linesFound));
        if (!smooth) {
            // A line the engine has no entry for gets 0, so its rows pass through unchanged.
            const double c = GetLineCorrection(counter);
            // The line number and line end are formatted apart, so they survive even if very long
            // values are cut at the buffer size.
            out.Add(Formatted("%lf %lf %lf %lf", r.x, r.y, r.field + c, c) +
                    Formatted(" %d\r\n", lines.OutputNumber(counter, r)));
        } else if (clean.AddPoint(r.x, r.y, r.field, counter) == 1) {
            writeLine(GetLineCorrection(counter - 1), lines.OutputNumber(counter - 1, previous));
            clean.Reset();
            // The point that ended the old line is offered again, as the first of the new one;
            // otherwise it would be missing from the output.
            clean.AddPoint(r.x, r.y, r.field, counter);
        }
        previous = r;
        any = true;
        if (m_progress.CheckCancel()) {
            ShowMessage("Data correction aborted!", MsgIcon::Stop);
            return Outcome::CorrectionAborted;
        }
    }
    // No further record closes the last line, so it is written here, unless nothing was read.
    if (smooth && any) writeLine(GetLineCorrection(counter), lines.OutputNumber(counter, previous));
    // Writes the rest of the buffer and also reports a write that failed earlier.
    if (!out.Flush()) {
        ShowMessage(file.errorText(), MsgIcon::Stop);
        return Outcome::WriteFailed;
    }
    return Outcome::Completed;
}

std::string DestripeFileClash(const DestripeSetup& setup) {
    // Without statistics their file name is never used, so it cannot clash.
    if (!setup.writeStats) return {};
    if (NamesSameFile(setup.statsFile, setup.inputFile))
        return "The statistics file " + setup.statsFile +
               " is the input file.\nPlease choose another name.";
    if (NamesSameFile(setup.statsFile, setup.outputFile))
        return "The statistics file " + setup.statsFile +
               " is the output file.\nPlease choose another name.";
    return {};
}

// The order is fixed by the engine: grid, points, rays, links, line table, iterations. Each early
// return happens before any commit.
DestripeJob::Outcome DestripeJob::Run() {
    m_stoppedIterating = false;
    // What the reading leaves out: told with the completed run's status, or on its own when
    // the run ends otherwise.
    ToolRun run;
    RefusedLines& refused = run.Refused(m_setup.inputFile);
    // Checked before any file is opened.
    if (const std::string clash = DestripeFileClash(m_setup); !clash.empty()) {
        ShowMessage(clash, MsgIcon::Stop);
        return Outcome::FilesClash;
    }
    // One size serves both directions, so cells are square and the azimuth holds on the grid. A
    // refusal shows in state() below.
    SetGrid(m_setup.xmin, m_setup.ymin, m_setup.xmax, m_setup.ymax, m_setup.cellSize,
            m_setup.cellSize);
    SetMaxChange(m_setup.maxChange);
    if (state()) {
        ShowMessage(kDestripeNoMemory, MsgIcon::Stop);
        return Outcome::NoMemory;
    }
    if (const Outcome loaded = LoadPoints(refused); loaded != Outcome::Completed) return loaded;

    m_progress.SetStatus("Linking data set...");
    MakeLinkRays(m_setup.azimuth);
    Link();
    if (state()) return Outcome::LinkCanceled;  // the callback has said so
    BuildLineTable();
    // In a fresh job the step is still zero, so this only counts and gives the first statistics
    // their starting figures.
    ClassifyLines();
    m_progress.SetStatus("Reducing stripes...");

    // Made in any case, but opened only when statistics are wanted.
    AtomicFile stats(m_setup.statsFile);
    if (m_setup.writeStats) {
        if (!stats.OpenUnlessSameAs(m_setup.inputFile) || !stats.Write(Statistics())) {
            ShowMessage(stats.errorText(), MsgIcon::Stop);
            return Outcome::WriteFailed;
        }
    }
    // Must precede Iterate, or the "was" figures would not be taken from its first pass.
    m_firstIteration = true;
    Iterate(m_setup.iterations, m_setup.step);
    // A second table follows the one written before the iterations, so the file shows the lines
    // before and after.
    if (m_setup.writeStats && !stats.Write(Statistics())) {
        ShowMessage(stats.errorText(), MsgIcon::Stop);
        return Outcome::WriteFailed;
    }

    // The statistics describe the corrected output: neither replaces its old file until
    // both are written whole, so a run whose output fails keeps the old statistics too.
    AtomicFile output(m_setup.outputFile);
    const Outcome written = WriteOutput(output, refused);
    if (written != Outcome::Completed) return written;
    // The statistics are flushed first: a full disk is told for them (written first) and
    // refuses both.
    AtomicFile* failed = nullptr;
    if (m_setup.writeStats && std::fflush(stats.stream()) != 0) {
        stats.Commit();  // refuses, as a write failed, and words the reason
        failed = &stats;
    } else if (!output.Commit()) {
        // The statistics are then not committed either, so they cannot describe an output that was
        // not put in place.
        failed = &output;
    } else if (m_setup.writeStats && !stats.Commit()) {
        failed = &stats;
    }
    if (failed) {
        ShowMessage(failed->errorText(), MsgIcon::Stop);
        return Outcome::WriteFailed;
    }
    std::string status = "Operation completed.";
    if (const std::string told = run.TakeReport(); !told.empty()) status += " " + told;
    m_progress.SetStatus(status);
    return Outcome::Completed;
}

}  // namespace tarvex
