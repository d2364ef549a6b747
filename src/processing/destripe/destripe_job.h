// One destripe run from file to file, without a window: the input is read once to feed the
// engine, the engine iterates to one correction per line, and the input is read again to
// write the corrected (and optionally smoothed) file. Status texts, the progress bar and
// Stop go through an IProgress; the wizard's run page is a thin view over this.
#pragma once

#include <functional>
#include <string>

#include "platform/refused_lines.h"
#include "processing/destripe/destripe.h"
#include "processing/destripe/destripe_setup.h"

namespace tarvex {

class AtomicFile;
class IProgress;

// The figures the run page shows after each iteration (disbalances in percent).
struct DestripeFigures {
    double maxCorrection = 0;
    double maxDisbalance = 0, maxDisbalanceWas = 0;
    double avgDisbalance = 0, avgDisbalanceWas = 0;
};
std::string MaxCorrectionText(const DestripeFigures& f);  // "%.3lf"
std::string DisbalanceText(double now, double was);       // "%.0lf was %.0lf"

// Why the run's files cannot be used together (empty when they can): a statistics file
// named as the output or the input would be lost under it, or destroy the input.
std::string DestripeFileClash(const DestripeSetup& setup);

class DestripeJob : public CDestripe {
public:
    enum class Outcome {
        Completed,  // the output is written (also after a Stop during the iterations)
        NoMemory,   // no grid: cell size too small or not positive
        CannotOpenInput,
        NothingRead,        // not one data line of the input could be read: nothing written
        ReadAborted,        // Stop while loading
        LinkCanceled,       // Stop while linking
        CorrectionAborted,  // Stop while writing: the earlier output stays as it was
        WriteFailed,        // the output or statistics file could not be written
        FilesClash,         // the statistics file names the output or the input: nothing done
    };

    DestripeJob(const DestripeSetup& setup, IProgress& progress);

    // Called after each iteration with the figures to show.
    std::function<void(const DestripeFigures&)> onFigures;

    Outcome Run();

    bool stoppedDuringIterations() const { return m_stoppedIterating; }
    const DestripeFigures& figures() const { return m_figures; }

protected:
    int OnIterate(int iteration, int maxIterations, double maxCorrection,
                  double maxDisbalancePercent, double avgDisbalancePercent) override;
    int OnLinkProgress(int percent) override;

private:
    // Both read the input, noting the lines they leave out in `refused`, the run's tally.
    Outcome LoadPoints(RefusedLines& refused);
    // Writes the corrected rows into `file` (opened here), leaving the commit to the caller.
    Outcome WriteOutput(AtomicFile& file, RefusedLines& refused);

    const DestripeSetup& m_setup;
    IProgress& m_progress;
    DestripeFigures m_figures;
    bool m_firstIteration = false;
    bool m_stoppedIterating = false;
};

}  // namespace tarvex
