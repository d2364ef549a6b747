/*
 * Draws the readings of chosen channels as curves beside the lines of the survey map. The
 * selection methods set which channels are on and how many are plotted; while that number is 0,
 * ComputeValueRange, ComputeExtent and DrawSegment return at once. ComputeValueRange must come
 * first, because DrawSegment scales by the overall minimum and maximum. ComputeExtent then fixes
 * the reference direction and runs DrawSegment without a scene to collect bounds. Drawing calls
 * DrawSegment with a scene, and FinishDrawing empties the runs at the end.
 */
#include "views/map/map_profiles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/containers/reading_array.h"
#include "model/view_state/plot_sensor_colours.h"

namespace tarvex {

namespace {

constexpr double kCoordinateLimit = 1073741823.0;
constexpr std::int32_t kDeviceLimit = 32767;
constexpr int kKvrSavedEntries = 16;
constexpr int kForeignChannels = 8;
const DrawRect kGuard{-1000, -1000, kDeviceLimit, kDeviceLimit};

constexpr std::int32_t Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

const std::int32_t kDefaultColours[16] = {
    Rgb(255, 0, 0),     Rgb(0, 0, 255),     Rgb(0, 127, 0),     Rgb(255, 0, 255),
    Rgb(255, 255, 0),   Rgb(255, 255, 255), Rgb(0, 0, 127),     Rgb(0, 255, 0),
    Rgb(0, 127, 127),   Rgb(127, 0, 127),   Rgb(127, 127, 0),   Rgb(127, 127, 127),
    Rgb(191, 191, 191), Rgb(255, 127, 255), Rgb(127, 127, 255), Rgb(127, 255, 127)};

// The KVR database marks a missing value with 1e23. The range, the extent and the drawing
// all take it as 0: a curve drawn through the raw mark would run a billion units off the
// survey and the layout would shrink the survey to a dot.
double ProfileValue(const ProfileDocument& doc, double stored) {
    // Stored values are thousandths, and the mark is looked for after the division, within about
    // 0.1 percent of 1e23. The result is still in stored units; callers divide by 1000 themselves.
    const double v = stored / 1000;
    return doc.kvrDatabase && v >= 9.99e22 && v <= 1.001e23 ? 0.0 : stored;
}

double ClampCoordinate(double v) { return std::clamp(v, -kCoordinateLimit, kCoordinateLimit); }

// Far-off curve parts after a deep zoom never reach the drawing calls.
void StrokeCurve(DevicePoint from, DevicePoint to, std::int32_t colour, MapScene& out) {
    // ClipSegment shortens the line in these doubles to the part inside kGuard; a line wholly
    // outside adds nothing to the scene.
    double x1 = from.x, y1 = from.y, x2 = to.x, y2 = to.y;
    if (!ClipSegment(kGuard, x1, y1, x2, y2)) return;
    MapPrimitive line;
    line.kind = MapPrimitive::Kind::ProfileLine;
    line.colour = colour;
    line.a = {static_cast<std::int32_t>(std::lround(x1)),
              static_cast<std::int32_t>(std::lround(y1))};
    line.b = {static_cast<std::int32_t>(std::lround(x2)),
              static_cast<std::int32_t>(std::lround(y2))};
    out.Add(line);
}

}  // namespace

// Without an array the last index is -1 and each value counts as flagged, so the loops below use
// no readings and need no null test.
int ReadingArrayValues::LastReadingIndex() const {
    return m_readings ? m_readings->GetLastIndex() : -1;
}

bool ReadingArrayValues::ReadingDeleted(int reading) const {
    return m_readings && m_readings->IsDeleted(reading);
}

bool ReadingArrayValues::ValueFlagged(int reading, int channel) const {
    // A reading outside the array has no value to draw.
    if (!m_readings || reading < 0 || reading > m_readings->GetLastIndex()) return true;
    return m_readings->GetValueFlag(reading, channel) != 0;
}

double ReadingArrayValues::Value(int reading, int channel) const {
    return m_readings ? m_readings->GetValue(reading, channel) : 0.0;
}

MapProfileSelection& GlobalMapProfileSelection() {
    // One selection shared by the whole program and made at the first call. SetupSensors and the
    // two plot commands write it, and InitSensorSelection reads it for the next document.
    static MapProfileSelection selection;
    return selection;
}

TMapProfiles::TMapProfiles() {
    for (int i = 0; i < 16; ++i)
        m_aColours[i] =
            g_aSensorColours[i] != kSensorColourNotSet ? g_aSensorColours[i] : kDefaultColours[i];
    SizeChannels(m_nChannelCount);
}

// The tables only grow: after 16 channels a call with 5 leaves all 16 entries and their contents.
// Loops over the document's channels must therefore go by m_nChannelCount, not by a table's size.
void TMapProfiles::SizeChannels(int count) {
    // Every per-channel table follows the document's channel count, however large.
    const std::size_t n = static_cast<std::size_t>(std::max(count, 0));
    if (m_aSelection.size() < n) m_aSelection.resize(n, 0);
    m_aMin.resize(std::max(m_aMin.size(), n), 0.0);
    m_aMax.resize(std::max(m_aMax.size(), n), 0.0);
    m_aMean.resize(std::max(m_aMean.size(), n), 0.0);
    m_aBaseX.resize(std::max(m_aBaseX.size(), n), 0.0);
    m_aBaseY.resize(std::max(m_aBaseY.size(), n), 0.0);
    m_aRuns.resize(std::max(m_aRuns.size(), n));
}

bool TMapProfiles::IsSelected(int channel) const {
    return channel >= 0 && channel < static_cast<int>(m_aSelection.size()) && m_aSelection[channel];
}

void TMapProfiles::InitSensorSelection(const ProfileDocument& doc) {
    m_nChannelCount = doc.channelCount;
    // At least 16 entries, so the KVR branch can index up to 15 even for a document with fewer
    // channels.
    SizeChannels(std::max(m_nChannelCount, kKvrSavedEntries));
    std::fill(m_aSelection.begin(), m_aSelection.end(), 0);
    MapProfileSelection& global = GlobalMapProfileSelection();
    auto globalAt = [&global](int i) {
        return i < static_cast<int>(global.selection.size()) ? global.selection[i] : 0;
    };
    if (doc.noSavePrompt || doc.sarvo) {
        for (int i = 0; i < kForeignChannels && i < static_cast<int>(m_aSelection.size()); ++i)
            m_aSelection[i] = 1;
    } else if (!doc.kvrDatabase) {
        // Only the first eight channels take over the shared choice. The loop runs with the count
        // found in the shared selection, which is raised only afterwards.
        for (int i = 0; i < global.count && i < static_cast<int>(m_aSelection.size()); ++i)
            m_aSelection[i] = i < kForeignChannels ? globalAt(i) : 0;
        if (global.count < m_nChannelCount) global.count = m_nChannelCount;
    } else {
        bool any = false;
        // The assignment inside the test copies and checks in one go. If nothing is on, or the
        // document has no channels, channel 0 is selected and written back as the shared choice.
        for (int i = 0; i < kKvrSavedEntries; ++i) any |= (m_aSelection[i] = globalAt(i)) != 0;
        if (m_nChannelCount < 1 || !any) {
            std::fill(m_aSelection.begin(), m_aSelection.end(), 0);
            m_aSelection[0] = 1;
            global.selection = m_aSelection;
        }
        global.count = kKvrSavedEntries;
    }
    m_nPlotted = 0;  // the overlay starts off whatever was chosen before
    // Counts only channels the document has. With 6 channels, eight set flags give 6 of 6, so all
    // sensors are on; with 10 channels they give 8 of 10.
    int selected = 0;
    for (int i = 0; i < m_nChannelCount && i < static_cast<int>(m_aSelection.size()); ++i)
        selected += m_aSelection[i] != 0;
    m_bAllSensors = selected == m_nChannelCount;
}

int TMapProfiles::CountLines(const ProfileContext& c) const {
    if (!c.doc.mapProfiles) return 0;
    int n = 0;
    for (int l = c.geometry.FirstLine(); l <= c.geometry.LastLine() && l >= 0; ++l)
        n += !c.geometry.LineDeleted(l);
    return n;
}

bool TMapProfiles::PlotAllSensors(const ProfileDocument& doc) {
    if (!doc.mapProfiles) return false;
    m_nChannelCount = doc.channelCount;
    SizeChannels(m_nChannelCount);
    std::fill(m_aSelection.begin(), m_aSelection.end(), 1);
    m_bAllSensors = true;
    GlobalMapProfileSelection().selection = m_aSelection;
    g_bAllSensors = 1;
    m_nPlotted = m_nChannelCount;
    return true;
}

bool TMapProfiles::PlotNoSensors(const ProfileDocument& doc) {
    if (!doc.mapProfiles) return false;
    m_nChannelCount = doc.channelCount;
    SizeChannels(m_nChannelCount);
    std::fill(m_aSelection.begin(), m_aSelection.end(), 0);
    m_bAllSensors = false;
    GlobalMapProfileSelection().selection = m_aSelection;
    g_bAllSensors = 0;
    m_nPlotted = 0;
    return true;
}

bool TMapProfiles::SetupSensors(const ProfileDocument& doc, const SensorChooser& choose) {
    if (!doc.mapProfiles || !choose) return false;
    const int n = std::max(doc.channelCount - (doc.extraChannel ? 1 : 0), 0);
    m_nChannelCount = n;
    SizeChannels(n);
    std::vector<SensorEntry> entries(n);
    for (int i = 0; i < n; ++i) {
        entries[i].ticked = m_aSelection[i] != 0;
        if (i < static_cast<int>(doc.channelNames.size())) entries[i].name = doc.channelNames[i];
    }
    if (m_nPlotted == 0 && n > 0) entries[0].ticked = true;
    // A refusal returns before the own or the shared selection is changed.
    if (!choose(entries)) return false;
    MapProfileSelection& global = GlobalMapProfileSelection();
    // Widened but not cut, so shared choices for channels beyond n survive a document with fewer
    // channels.
    if (global.selection.size() < static_cast<std::size_t>(n)) global.selection.resize(n, 0);
    int ticked = 0;
    for (int i = 0; i < n && i < static_cast<int>(entries.size()); ++i) {
        m_aSelection[i] = global.selection[i] = entries[i].ticked ? 1 : 0;
        ticked += entries[i].ticked;
    }
    m_bAllSensors = ticked == n;
    g_bAllSensors = m_bAllSensors;
    m_nPlotted = ticked;
    return true;
}

bool TMapProfiles::ZoomIn(const ProfileDocument& doc) {
    // The limit is tested before the step, so the scale can pass it once: 65536 becomes 131072 and
    // the next call is refused. The negated comparison also refuses a NaN.
    if (!doc.mapProfiles || !(m_dScale <= 100000)) return false;
    m_dScale *= 2;
    return true;
}

bool TMapProfiles::ZoomOut(const ProfileDocument& doc) {
    if (!doc.mapProfiles || !(m_dScale >= 0.00001)) return false;
    m_dScale *= 0.5;
    return true;
}

void TMapProfiles::ComputeValueRange(const ProfileContext& c) {
    if (!c.doc.mapProfiles || m_nPlotted < 1) return;
    m_nLayoutLines = CountLines(c);
    SizeChannels(m_nChannelCount);
    m_dOverallMax = -1e38;
    m_dOverallMin = 1e38;
    std::vector<double> sum(m_nChannelCount, 0.0);
    std::vector<long long> count(m_nChannelCount, 0);
    for (int i = 0; i < m_nChannelCount; ++i) {
        m_aMin[i] = 1e38;
        m_aMax[i] = -1e38;
    }
    const IMapSceneSource& g = c.geometry;
    const int lastReading = c.values.LastReadingIndex();
    for (int l = g.FirstLine(); l <= g.LastLine() && l >= 0; ++l) {
        if (g.LineDeleted(l)) continue;
        const int fi = g.LineFirstPosition(l), li = g.LineLastPosition(l);
        PositionWalk walk(g, li);
        for (int k = fi; k <= li && k >= 0; ++k) {
            const TPosition& p = walk.At(k);
            if (p.IsDeleted()) continue;
            const int idx = p.GetReadingIndex(), n = p.GetReadingCount();
            if (idx < 0 || n < 1) continue;
            for (int ch = 0; ch < m_nChannelCount; ++ch) {
                if (!m_aSelection[ch]) continue;
                // The reading index names the position's last reading: index 9 with count 4 takes
                // readings 6 to 9, cut to the part that exists in the array.
                for (int r = std::max(idx - n + 1, 0); r <= idx && r <= lastReading; ++r) {
                    if (c.values.ReadingDeleted(r) || c.values.ValueFlagged(r, ch)) continue;
                    const double v = ProfileValue(c.doc, c.values.Value(r, ch));
                    m_aMin[ch] = std::min(m_aMin[ch], v);
                    m_aMax[ch] = std::max(m_aMax[ch], v);
                    sum[ch] += v;
                    ++count[ch];
                    m_dOverallMax = std::max(m_dOverallMax, v);
                    m_dOverallMin = std::min(m_dOverallMin, v);
                }
            }
        }
    }
    for (int ch = 0; ch < m_nChannelCount; ++ch)
        if (count[ch] != 0) m_aMean[ch] = sum[ch] / count[ch];
    // Brings the overall range to the units DrawSegment compares with: 48000 and 52000 become 48
    // and 52, with a middle of 50. The per-channel figures stay in stored units.
    m_dOverallMax /= 1000;
    m_dOverallMin /= 1000;
    m_dMiddle = (m_dOverallMax + m_dOverallMin) / 2;
}

int TMapProfiles::ComputeExtent(const ProfileContext& c) {
    if (!c.doc.mapProfiles || m_nPlotted < 1) return 0;
    m_nLayoutLines = CountLines(c);
    m_dMaxX = m_dMaxY = -2147483647.0;
    m_dMinX = m_dMinY = 2147483647.0;
    bool referenceSet = false;
    const IMapSceneSource& g = c.geometry;
    for (int l = g.FirstLine(); l <= g.LastLine() && l >= 0; ++l) {
        if (g.LineDeleted(l)) continue;
        const int fi = g.LineFirstPosition(l), li = g.LineLastPosition(l);
        if (fi < 0 || li < 0) continue;
        TPosition prev = g.PositionAt(fi);
        int start = 1;
        PositionWalk walk(g, li);
        for (int k = fi + 1; k <= li; ++k) {
            const TPosition& cur = walk.At(k);
            if (cur.IsDeleted()) continue;
            if (!SamePlace(cur, prev)) {
                // The first segment with a length gives the unit vector for the whole survey;
                // DrawSegment needs it to keep the curves of lines walked either way on the same
                // side.
                if (!referenceSet) {
                    const double dx = cur.GetX() - prev.GetX(), dy = cur.GetY() - prev.GetY();
                    double len = std::hypot(dx, dy);
                    if (len == 0) len = 1;
                    m_dUx = dx / len;
                    m_dUy = dy / len;
                    referenceSet = true;
                }
                // DrawSegment returns 0 when the position it reads from has no readings; start is
                // then set, so the curve begins at the next segment that has some.
                start = DrawSegment(c, prev, cur, start, 0, nullptr) == 0;
            }
            // Without spread readings a segment draws only the readings of its start. On a line of
            // three positions the two segments cover the first two, and this extra call with last
            // = 1 covers the third.
            if (k == li && !c.doc.spreadReadings)
                start = DrawSegment(c, prev, cur, start, 1, nullptr) == 0;
            prev = cur;
        }
    }
    return 1;
}

// Call this after the last segment, so that nothing stays behind in a run. Each run goes out in
// its own channel's colour.
void TMapProfiles::FinishDrawing(MapScene& out) {
    for (int ch = 0; ch < static_cast<int>(m_aRuns.size()); ++ch) {
        const std::int32_t colour = Colour(ch);
        m_aRuns[ch].Flush([&out, colour](DevicePoint from, DevicePoint to) {
            StrokeCurve(from, to, colour, out);
        });
    }
}

// Serves both passes: with out null it only widens the world bounds, and with a scene, which also
// needs a transform, it feeds device points to each channel's run. It returns 1 once the position
// has readings, even if they are all flagged.
int TMapProfiles::DrawSegment(const ProfileContext& c, const TPosition& a, const TPosition& b,
                              int lineStart, int last, MapScene* out) {
    if (!c.doc.mapProfiles || m_nPlotted < 1) return 0;
    if (out && !c.transform) return 0;
    const double range = m_dOverallMax - m_dOverallMin;
    const double gain = m_dScale / range;
    // The layout counts the lines once; this runs for every segment of the survey.
    const int nl = std::max(m_nLayoutLines >= 0 ? m_nLayoutLines : CountLines(c), 1);
    const WorldRect& gb = c.doc.gridBounds;
    const std::int64_t width = std::int64_t{gb.right} - gb.left;
    const std::int64_t height = std::int64_t{gb.bottom} - gb.top;
    const std::int64_t side = std::llabs(width) > std::llabs(height) ? width : height;
    // Half the longer side is shared among the lines: bounds of 1000 by 400 and 10 lines give (500
    // + 1) / 10 = 50.1 units for the full value range at scale 1.
    const double amplitude = static_cast<double>(std::llabs(side) / 2 + 1) / nl;

    const double ax = std::trunc(a.GetX()), ay = std::trunc(a.GetY());
    const double bx = std::trunc(b.GetX()), by = std::trunc(b.GetY());
    const bool spread = c.doc.spreadReadings;
    // Spread readings belong to b and lie between a and b. Otherwise they sit at one point: those
    // of a at a, or those of b at b in the last call.
    const bool baseIsA = spread || last == 0;
    const double baseX = baseIsA ? ax : bx, baseY = baseIsA ? ay : by;
    const TPosition& source = spread || last != 0 ? b : a;
    const int n = source.GetReadingCount(), idx = source.GetReadingIndex();
    if (idx < 0 || n < 1) return 0;

    const double dx = ax - bx, dy = ay - by;
    double len = std::hypot(dx, dy);
    if (len == 0) len = 1;
    // dx and dy point from b to a, so a segment along the reference direction gives a negative
    // product and sign 1. On the way back both the vector and the sign flip, and ox and oy come
    // out the same.
    const double sign = dx * m_dUx + dy * m_dUy < 0 ? 1.0 : -1.0;
    // With spread readings the step and the length both shrink by n + 1: same ratio.
    const double e = sign * amplitude / len;
    // The segment turned by a right angle and brought to the amplitude, whatever its length. From
    // (0, 0) to (10, 0) with amplitude 50.1 and reference (1, 0), dx is -10 and e is 5.01, so ox =
    // 0 and oy = 50.1.
    const double ox = dy * e, oy = -dx * e;

    SizeChannels(m_nChannelCount);
    int colour = 0;
    // The colour is captured by reference, so one callback serves all channels; it must be set
    // before a run is used.
    const CurveRuns::Stroke stroke = [out, &colour](DevicePoint from, DevicePoint to) {
        StrokeCurve(from, to, colour, *out);
    };
    for (int ch = 0; ch < m_nChannelCount; ++ch) {
        if (!m_aSelection[ch]) continue;
        colour = Colour(ch);
        bool first = lineStart != 0;
        for (int k = 1; k <= n; ++k) {
            const int r = idx - n + k;
            if (r < 0 || c.values.ValueFlagged(r, ch)) continue;
            const double v = ProfileValue(c.doc, c.values.Value(r, ch));
            double px = baseX, py = baseY;
            if (spread) {
                // Dividing by n + 1 keeps the readings off both ends: three readings between x = 0
                // and x = 100 land at 25, 50 and 75.
                px = baseX - dx * k / (n + 1);
                py = baseY - dy * k / (n + 1);
            }
            // With a zero range the gain is unusable, so t is fixed at 0 and the curve lies on the
            // survey line.
            const double t = range == 0 ? 0.0 : (v / 1000 - m_dOverallMin) * gain;
            // The first value of a curve becomes its zero, so the curve starts on the survey line:
            // after a first t of 0.4, a later 0.6 stands off by 0.2 of the amplitude. The base is
            // kept in members because later segments of the line arrive in other calls.
            if (first) {
                m_aBaseX[ch] = t * ox;
                m_aBaseY[ch] = t * oy;
            }
            const double P = ClampCoordinate(px - t * ox + m_aBaseX[ch]);
            const double Q = ClampCoordinate(py - t * oy + m_aBaseY[ch]);
            if (out) {
                DevicePoint d{c.transform->ToDeviceX(P), c.transform->ToDeviceY(Q)};
                if (first) {
                    first = false;
                    m_aRuns[ch].MoveTo(d, stroke);
                } else {
                    d.x = std::min(d.x, kDeviceLimit);
                    d.y = std::min(d.y, kDeviceLimit);
                    m_aRuns[ch].LineTo(d, stroke);
                }
            } else {
                first = false;
                m_dMaxX = std::max(m_dMaxX, P);
                m_dMaxY = std::max(m_dMaxY, Q);
                m_dMinX = std::min(m_dMinX, P);
                m_dMinY = std::min(m_dMinY, Q);
            }
        }
    }
    return 1;
}

}  // namespace tarvex
