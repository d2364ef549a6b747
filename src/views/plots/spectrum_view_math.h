// The arithmetic of the profile window's spectrum mode: turning an estimated spectrum into
// the view's bins, the model curve from the document's model values, the slope lines, the
// slope tool's two clicks, and the marks of the spectral set-up.
#pragma once

#include <string>
#include <vector>

#include "model/records/spectral_model.h"
#include "views/plots/profile_view_core.h"

namespace tarvex {

class TPositionArray;
struct ProfilePlotState;

// 1000 x every value, both arrays reversed so the highest frequency comes first. Returns
// the bin count (the model may be empty).
int StoreSpectrumBins(std::vector<double>& spectrum, std::vector<double>& model);

// A stored bin whose power was zero: its log lies on the floor the logarithm is kept above
// (about -354 displayed), which is no amplitude a plot should make room for.
bool IsZeroPowerBin(double bin);

// The model curve for N = nDft: entry N/2 - 1 - j = 1000 ln M(j / N) from all eleven values
// (absent components count with what they hold).
std::vector<double> SpectrumModelCurve(const TSpectralModel& model, int nDft);

SpectrumSlopes SlopesOf(const TSpectralModel& model);

// The slope types of the slope tool, in the order of its list.
enum SlopeType { kSlopeG1, kSlopeG2, kSlopeG3, kSlopeT1, kSlopeT2, kSlopeNoise };

struct SlopeLine {
    bool found = false;  // false: both clicks at one frequency
    double f1 = 0, y1 = 0, f2 = 0, y2 = 0;
    double slope = 0, amplitude = 0;
};

// Two clicks as (bin, 1000 x log value) through the view's inverse rule.
SlopeLine SlopeFromClicks(int i1, int v1, int i2, int v2, int nDft, double freqMin, double freqMax);

// Sets one component (or the noise) of the model from the line.
void ApplySlope(TSpectralModel& model, int type, const SlopeLine& line);

inline constexpr const char* kSlopeNotFound = "Can not find slope. Please repeat";
inline constexpr const char* kNoSlopeTypeSelected = "No Slope Type selected. Please select one";

// The position, among positions lo..hi (either order), whose mark is `mark`: the first one
// that equals it, else the one with the nearest mark. -1 when the range holds none.
int PositionWithMark(const TPositionArray& positions, int lo, int hi, int mark);

// The channel the spectral set-up offers first: the first shown channel when it is not
// channel 0, else channel 0 for up to 9 channels and channel 9 beyond.
int SpectrumDialogChannel(const std::vector<int>& shown, int channelCount);
// The transform length for a stretch of marks: 512, doubled while below 1.1 x marks.
int SpectrumLengthFor(int marks);
// Only this channel in the shared spectrum-channel table.
void SetOnlySpectrumChannel(ProfilePlotState& state, int channel);

// The first position logged with this reading index, -1 when none.
int PositionOfReading(const TPositionArray& positions, int readingIndex);

}  // namespace tarvex
