// Spectrum mode of the profile window: the spectrum of one channel over a stretch of
// readings and the spectral model drawn over it.
#include <algorithm>

#include "kvr/reconstruction/spectral_by_distance.h"
#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "model/view_state/plot_state.h"
#include "processing/spectral_estimate.h"
#include "views/plots/profile_view_core.h"
#include "views/plots/spectrum_view_math.h"

namespace tarvex {

namespace {

constexpr double kSpectrumPad = 0.1;

// A channel's stored values of readings from..to in display units.
std::vector<double> DisplayValues(const TReadingArray& readings, int channel, int from, int to) {
    std::vector<double> values;
    for (int r = from; r <= to; ++r) values.push_back(readings.GetAt(r).GetValue(channel) / 1000.0);
    return values;
}

}  // namespace

// At most m_nDft readings are taken, counted from the smaller position: positions 7000 and 5000
// with m_nDft 1024 give 5000 to 6023. On false neither output has been set.
bool ProfileViewCore::SpectrumReadings(int& from, int& to) const {
    const int a = m_posFirst.m_nReadingIndex, b = m_posSecond.m_nReadingIndex;
    if (a < 0 || b < 0) return false;
    from = std::min(a, b);
    to = std::min(from + m_nDft - 1, std::max(a, b));
    return true;
}

// Returns an empty string on success or when there is no reading array, else the error text. The
// type setting decides whether only the spectrum is estimated or the document's model is fitted as
// well.
std::string ProfileViewCore::ComputeSpectrum(SurveyDoc& doc, int channel, int from, int to,
                                             SpectralFitProgress* progress) {
    const TReadingArray* readings = doc.m_pReadingArray.get();
    if (!readings) return {};
    from = std::max(from, 0);
    to = std::min(to, readings->GetLastIndex());
    const std::vector<double> values = DisplayValues(*readings, channel, from, to);

    // Cleared before the estimate, so after an error or an empty result no curve of an earlier run
    // remains.
    m_pdSpectrum.clear();
    m_pdModel.clear();
    TSpectralModel& model = doc.m_SpectralModel;
    const TSpectrumSettings& settings = doc.m_SpectrumSettings;
    SetPresenceFromSettings(model, settings);

    std::vector<double> spectrum, curve;
    std::string error;
    const double tail = settings.m_dTailLength / 100.0;
    const int n = static_cast<int>(values.size());
    switch (settings.m_nSpectrumType) {
        case kSpectrumTimeOnly:
            EstimateSpectralParameters(values.data(), n, settings.m_nLowFreqPoints, tail,
                                       model.m_aPresence, model.m_adValues, kSpectrumPad, &spectrum,
                                       nullptr, 1, nullptr, &error);
            break;
        case kSpectrumTimeModel:
            // A model spectrum always refits from zero start values.
            std::fill(std::begin(model.m_adValues), std::end(model.m_adValues), 0.0);
            EstimateSpectralParameters(values.data(), n, settings.m_nLowFreqPoints, tail,
                                       model.m_aPresence, model.m_adValues, kSpectrumPad, &spectrum,
                                       &curve, 0, progress, &error);
            // The result goes both into the document, through the reference, and into the object
            // behind ProcessSpectralModel().
            ProcessSpectralModel() = model;
            break;
        case kSpectrumDistanceOnly:
        case kSpectrumDistanceModel: {
            // The track comes from the two channels chosen as X and Y.
            if (settings.m_nXChannel < 0 || settings.m_nYChannel < 0) {
                error = "Please choose the X and Y channels of a distance based spectrum.";
                break;
            }
            // All three series use the same from and to, so x, y and values each have the n
            // entries passed below.
            const std::vector<double> x = DisplayValues(*readings, settings.m_nXChannel, from, to);
            const std::vector<double> y = DisplayValues(*readings, settings.m_nYChannel, from, to);
            // Only a fit zeroes the start values, asks for the curve, passes on the progress and
            // copies the model out.
            const bool fit = settings.m_nSpectrumType == kSpectrumDistanceModel;
            if (fit) std::fill(std::begin(model.m_adValues), std::end(model.m_adValues), 0.0);
            EstimateSpectralParametersByDistance(
                values.data(), x.data(), y.data(), n, settings.m_nLowFreqPoints, tail,
                model.m_aPresence, model.m_adValues, kSpectrumPad, &spectrum,
                fit ? &curve : nullptr, fit ? 0 : 1, fit ? progress : nullptr, &error);
            if (fit) ProcessSpectralModel() = model;
            break;
        }
        default:
            break;
    }
    // An error leaves here with m_nDft and m_Slopes as they were.
    if (!error.empty()) return error;

    const int count = StoreSpectrumBins(spectrum, curve);
    if (count > 0) {
        m_pdSpectrum = std::move(spectrum);
        m_pdModel = std::move(curve);
        // BinOf, and with it the ends of the plotted stretch, depends on m_nDft, so it must follow
        // the number of bins stored: 512 bins give 1024. With a count of 0 it keeps its old value.
        m_nDft = 2 * count;
    }
    m_Slopes = SlopesOf(model);
    return {};
}

// Evaluates the document's model again without a fit, for the present m_nDft. Outside spectrum
// mode, or while all model values are zero, the curve and slopes stay as they are.
void ProfileViewCore::ComputeSpectrumModel(const SurveyDoc& doc) {
    if (!m_bSpectrum || doc.m_SpectralModel.AllValuesZero()) return;
    m_pdModel = SpectrumModelCurve(doc.m_SpectralModel, m_nDft);
    m_Slopes = SlopesOf(doc.m_SpectralModel);
}

}  // namespace tarvex
