/*
 * Turns spectra and model values into the bins the plot draws, and clicks on the plot back into
 * model values. Bins hold 1000 times a natural logarithm, and the spectrum and the model curve use
 * the same reversed order, so equal indexes belong together. The slope tool runs SlopeFromClicks
 * first and passes its line to ApplySlope. The remaining functions pick positions, channels and a
 * transform length for the spectral set-up.
 */
#include "views/plots/spectrum_view_math.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "model/containers/position_array.h"
#include "model/view_state/plot_state.h"
#include "processing/spectral_estimate.h"

namespace tarvex {

// Works in place, so it must run just once per estimate: a second call would scale by 1000 again
// and turn the order back.
int StoreSpectrumBins(std::vector<double>& spectrum, std::vector<double>& model) {
    for (double& v : spectrum) v *= 1000.0;
    for (double& v : model) v *= 1000.0;
    std::reverse(spectrum.begin(), spectrum.end());
    std::reverse(model.begin(), model.end());
    return static_cast<int>(spectrum.size());
}

bool IsZeroPowerBin(double bin) {
    // Half the logarithm of a power is the logarithm of its amplitude, hence the 0.5. The small
    // tolerance below absorbs rounding in the stored bin.
    static const double floor = 1000.0 * 0.5 * SpectralLog(0.0);
    return bin <= floor + 1e-6;
}

// For nDft = 8 the curve has 4 entries: entry 3 is frequency 0 and entry 0 is 3/8. An nDft below 2
// gives an empty curve.
std::vector<double> SpectrumModelCurve(const TSpectralModel& model, int nDft) {
    const int half = std::max(nDft / 2, 0);
    std::vector<double> curve(static_cast<std::size_t>(half));
    const double df = 1.0 / nDft;
    std::fprintf(stderr, "df=%lf\n", df);
    for (int j = 0; j < half; ++j)
        curve[static_cast<std::size_t>(half - 1 - j)] =
            1000.0 * SpectralLog(EvaluateSpectralModel(model.m_adValues, j * df, kSpectralValues));
    return curve;
}

// Value 0 is the noise, followed by five pairs of amplitude and decay at 1 and 2 up to 9 and 10.
// ApplySlope relies on the same layout.
SpectrumSlopes SlopesOf(const TSpectralModel& model) {
    SpectrumSlopes s;
    for (int k = 0; k < 5; ++k) {
        s.amplitude[k] = model.m_adValues[1 + 2 * k];
        s.decay[k] = model.m_adValues[2 + 2 * k];
    }
    s.noise = model.m_adValues[0];
    return s;
}

SlopeLine SlopeFromClicks(int i1, int v1, int i2, int v2, int nDft, double freqMin,
                          double freqMax) {
    const int bin = nDft / 2 - static_cast<int>(std::trunc(nDft * freqMin + 0.5));
    SlopeLine line;
    line.f1 = freqMax - static_cast<double>(bin - i1) / nDft;
    line.f2 = freqMax - static_cast<double>(bin - i2) / nDft;
    line.y1 = v1 / 1000.0;
    line.y2 = v2 / 1000.0;
    // The end points are already filled in here, but slope and amplitude stay 0, so `found` has to
    // be checked before they are used.
    if (line.f2 - line.f1 == 0.0) return line;
    line.found = true;
    line.slope = (line.y2 - line.y1) / (line.f2 - line.f1);
    // The line is straight in the logarithm, so its value at frequency 0 is the logarithm of the
    // amplitude. Clicks at (0.1, 2) and (0.3, 1) give slope -5 and amplitude exp(2.5), about 12.2.
    line.amplitude = std::exp(line.y1 - line.slope * line.f1);
    return line;
}

void ApplySlope(TSpectralModel& model, int type, const SlopeLine& line) {
    double* v = model.m_adValues;
    if (type == kSlopeNoise) {
        // Averaging the logarithms gives the geometric mean of the two levels. Only y1 and y2 are
        // needed, so this also works for a line without a slope.
        v[0] = std::exp((line.y1 + line.y2) / 2);
        return;
    }
    if (type < kSlopeG1 || type > kSlopeT2) return;
    // The type serves as the pair's index, so the order of SlopeType must match the order of the
    // pairs in the model.
    double& amplitude = v[1 + 2 * type];
    double& decay = v[2 + 2 * type];
    std::fprintf(stderr, "Old %lf %lf New %lf %lf\n", amplitude, decay, line.amplitude, line.slope);
    amplitude = line.amplitude;
    decay = line.slope;
}

int PositionWithMark(const TPositionArray& positions, int lo, int hi, int mark) {
    if (lo > hi) std::swap(lo, hi);
    lo = std::max(lo, 0);
    hi = std::min(hi, positions.GetLastIndex());
    int best = -1;
    long bestDistance = std::numeric_limits<long>::max();
    for (int p = lo; p <= hi; ++p) {
        const long distance = std::labs(static_cast<long>(positions.GetMark(p)) - mark);
        if (distance == 0) return p;
        // Strictly less, so of two equally near marks the lower position wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = p;
        }
    }
    return best;
}

int SpectrumDialogChannel(const std::vector<int>& shown, int channelCount) {
    const auto first = std::find_if(shown.begin(), shown.end(), [](int on) { return on != 0; });
    const int channel = first == shown.end() ? -1 : static_cast<int>(first - shown.begin());
    // Only the first shown channel counts: with 12 channels and channels 0 and 3 shown, the result
    // is 9, not 3.
    if (channel > 0 && channel < channelCount) return channel;
    return channelCount <= 9 ? 0 : 9;
}

int SpectrumLengthFor(int marks) {
    // 465 marks need 511.5 and fit in 512; 466 need 512.6 and get 1024. The cap below keeps the
    // doubling from overflowing an int.
    int length = 512;
    while (length < 1.1 * marks && length < (1 << 30)) length *= 2;
    return length;
}

void SetOnlySpectrumChannel(ProfilePlotState& state, int channel) {
    std::fill(state.aSpectrumChannels.begin(), state.aSpectrumChannels.end(), 0);
    // A negative channel leaves the table with nothing selected.
    if (channel < 0) return;
    if (static_cast<int>(state.aSpectrumChannels.size()) <= channel)
        state.aSpectrumChannels.resize(static_cast<std::size_t>(channel) + 1, 0);
    state.aSpectrumChannels[static_cast<std::size_t>(channel)] = 1;
}

int PositionOfReading(const TPositionArray& positions, int readingIndex) {
    for (int p = 0; p <= positions.GetLastIndex(); ++p)
        if (positions.GetReadingIndex(p) == readingIndex) return p;
    return -1;
}

}  // namespace tarvex
