// The map's position smoothing: the points of every line are smoothed as parametric curves
// (see parametric_spline.h), with per-line switches, a despike that puts back the measured
// track except where it jumps away from the smooth curve, and a second smoothing of the
// despiked track.
#pragma once

#include <vector>

#include "processing/parametric_spline.h"

namespace tarvex {

class Smooth : public parametric_spline {
public:
    static constexpr double kDefaultFactorII = 0.01;
    static constexpr double kDefaultJump = 10.0;

    struct LineParams {
        double factorI = kDefaultSmoothing;
        double factorII = kDefaultFactorII;
        double jump = kDefaultJump;  // display units (metres for metric surveys)
        int smoothI = 1;
        int smoothII = 0;
        int despike = 0;
    };

    // nPoints points and nLines lines; on an allocation failure everything is released and
    // the error flag set: every operation then returns 0.
    Smooth(int nPoints, int nLines);

    // The base grows first, then the per-line settings, new lines taking the defaults.
    int grow(int k) override;

    // 1 with the line's settings; 0 after an error, for a line outside the lines in use or
    // an empty line.
    int GetLineParams(int line, LineParams& params) const;
    int SetLineParams(int line, const LineParams& params);

    // Measured points further than the line's jump from their smoothed place are replaced:
    // strictly inside the line (not the second-to-last point) with both neighbours enabled,
    // by the mean of the smoothed neighbours; otherwise by their own smoothed place. 1 when
    // done or nothing to do (smoothing I or despike off); 0 after an error or for an
    // invalid or empty line.
    int RemoveSpikes(int line);

    // Keeps the measured points, then smooths every line that has smoothing I on; with
    // despike the result is the measured track with its spikes replaced, smoothed once more
    // with factor II when smoothing II is on. 0 after an error.
    int Compute();

    void SetNumberedLines(bool on) { m_bNumberedLines = on ? 1 : 0; }
    bool NumberedLines() const { return m_bNumberedLines != 0; }
    bool Computed() const { return m_bComputed != 0; }

    // The measured (after Compute: despiked) coordinates.
    std::vector<double> measuredX, measuredY;

private:
    bool ValidLine(int line) const;
    void Fail();
    // The per-line settings to the base's capacity, new lines taking the defaults.
    bool ResizeLineTables();

    std::vector<double> m_factorII, m_jump;
    std::vector<int> m_smoothI, m_smoothII, m_despike;
    int m_bNumberedLines = 1;
    int m_bComputed = 0;
};

}  // namespace tarvex
