/*
 * Draws the plotted channels of a time view as curves, then the smoothing previews over them. Each
 * pass wraps its data in an ICurveValues adapter that turns a reading index into a world value,
 * and DrawCurve pulls the values from it. Both passes share one CurveOptions, which is changed
 * between them, so their order matters.
 */
#include "views/plots/time_curves.h"

#include <algorithm>

#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "views/plots/channel_values.h"
#include "views/plots/plot_core_steps.h"
#include "views/plots/time_view_core.h"

namespace tarvex {

namespace {

// A channel of the readings as world values: field bias added, plot scale applied.
class WorldChannel : public ICurveValues {
public:
    // The last index is taken once here, so an adapter should not be kept across a change in the
    // number of readings.
    WorldChannel(const TReadingArray& readings, int channel, double bias, double scale)
        : reader_(readings),
          last_(readings.GetLastIndex()),
          channel_(channel),
          bias_(bias),
          scale_(scale) {}
    bool Value(int x, double& v) const override {
        v = 0.0;
        if (x < 0 || x > last_) return false;
        if (!reader_.At(x).Value(channel_, v)) return false;
        // The bias is in stored units and is added before scaling: a stored 50000 with bias 2000
        // and scale 0.5 becomes 26000. The preview below uses the same order, which keeps both
        // curves on one scale.
        v = ClampToWorld((v + bias_) * scale_);
        return true;
    }
    int UserFlag(int x) const override {
        if (x < 0 || x > last_) return -1;
        return reader_.At(x).UserFlag();
    }

private:
    SeekingChannelReader reader_;
    int last_;
    int channel_;
    double bias_, scale_;
};

// A preview buffer indexed from `origin`, in the view's preview units; a reading that is
// deleted in the channel breaks the preview curve as it breaks the data curve.
class PreviewChannel : public ICurveValues {
public:
    // The buffer and the data channel are held by reference, so both must outlive this object.
    PreviewChannel(const std::vector<double>& preview, int origin, const WorldChannel& data,
                   double unit, double bias, double scale)
        : preview_(preview),
          origin_(origin),
          data_(data),
          unit_(unit),
          bias_(bias),
          scale_(scale) {}
    bool Value(int x, double& v) const override {
        v = 0.0;
        // Entry 0 belongs to reading `origin`: with origin 100, reading 103 is entry 3.
        const long i = static_cast<long>(x) - origin_;
        if (i < 0 || i >= static_cast<long>(preview_.size())) return false;
        double ignored = 0.0;
        // The value is thrown away; only whether the reading has one in this channel matters.
        if (!data_.Value(x, ignored)) return false;
        v = ClampToWorld((preview_[static_cast<std::size_t>(i)] * unit_ + bias_) * scale_);
        return true;
    }

private:
    const std::vector<double>& preview_;
    int origin_;
    const WorldChannel& data_;
    double unit_, bias_, scale_;
};

}  // namespace

// False means that a pen could not be selected, and curves drawn before that stay on the surface.
// Having no readings counts as success.
bool DrawTimeCurves(IDrawSurface& dc, const TimeViewCore& view, const SurveyDoc& doc,
                    const SelectPen& selectPen, std::vector<QueuedFlag>& flags) {
    const TReadingArray* readings = doc.m_pReadingArray.get();
    if (!readings || readings->GetLastIndex() < 0) return true;
    int lo = 0, hi = 0;
    view.StatusEnds(lo, hi);
    CurveOptions o;
    // Only the upper side is cut here; a negative index is turned down by the adapters.
    o.first = std::min(lo, readings->GetLastIndex());
    o.last = std::min(hi, readings->GetLastIndex());
    o.columnGaps = true;
    // The field bias is kept in display units, a thousand stored units each.
    const double bias = readings->m_dFieldBias * 1000.0, scale = view.m_dPlotScale;
    // The smaller count keeps the index inside the plotted table when the two sizes differ.
    const int n = std::min(view.m_nSensorCount, static_cast<int>(view.m_aPlotted.size()));

    // The base-station plot draws no user flags.
    o.flags = !view.IsBaseStation();
    for (int c = 0; c < n; ++c) {
        if (!view.IsPlotted(c)) continue;
        if (!selectPen(ChannelColour(view.m_aColors, c), 2)) return false;
        DrawCurve(dc, view.m_layout, WorldChannel(*readings, c, bias, scale), o, &flags);
    }

    if (view.m_ppPreview.empty()) return true;
    // The range and the column gaps carry over from the first pass, while flags are turned off
    // because PreviewChannel supplies none.
    o.flags = false;
    o.chainConnectors = true;
    // The base-station preview holds display units.
    const double unit = view.IsBaseStation() ? 1000.0 : 1.0;
    for (int c = 0; c < n; ++c) {
        if (!HasPreviewToDraw(view, c)) continue;
        const auto k = static_cast<std::size_t>(c);
        if (!selectPen(0x000000, 1)) return false;
        // Needs a name of its own, since the preview adapter keeps a reference to it while the
        // curve is drawn.
        const WorldChannel data(*readings, c, bias, scale);
        DrawCurve(
            dc, view.m_layout,
            PreviewChannel(view.m_ppPreview[k], view.m_nFirstReading, data, unit, bias, scale), o,
            nullptr);
    }
    return true;
}

}  // namespace tarvex
