// Where each exported sensor was along a segment of the GPS track: its positions at the
// two segment ends (moved by its along- and across-track offsets, or hung behind a towing
// layback point that follows the track) and its position at any time between them.
#pragma once

#include <vector>

namespace tarvex {

class SurveyDoc;
class TPositionArray;

// Whether the document's positions are planar (metres) rather than longitude/latitude: a GPS
// track is planar once projected, a KVR database when it is not geographic.
bool IsPlanarTrack(const SurveyDoc& doc);

struct SegmentEnds {
    int older = -1, newer = -1;  // position indices
    double t0 = 0.0, t1 = 0.0;   // their times (offsets included)
    int olderMark = 0, newerMark = 0;
};

struct SampleAt {
    std::vector<double> x, y;  // per sensor, stored units
    double quality = 0.0, hdop = 0.0, altitude = 0.0;
};

class SensorTrack {
public:
    // The document's selected sensor-position records, or one sensor with the position
    // array's default offsets. With offsets off, every sensor is at the antenna.
    SensorTrack(SurveyDoc& doc, bool offsets);

    int SensorCount() const { return static_cast<int>(m_sensors.size()); }
    double Height(int sensor) const;

    // Moves the sensors to the newer end of the segment (their older-end positions come
    // from the previous segment unless a line starts). With laybackMode the sensors hang
    // behind a layback point at the given distance.
    void MoveTo(const SegmentEnds& ends, bool laybackMode, double layback);
    // The next segment starts a line afresh (after a break).
    void Forget() { m_haveState = false; }
    // A position with no track around it: every sensor stands at the antenna, and the next
    // segment starts a line afresh.
    void StandAt(int index);

    SampleAt At(double t, const SegmentEnds& ends) const;

private:
    struct Sensor {
        double along, across, height;           // metres
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // stored units at the older and newer end
    };
    void PlaceByOffsets(int index, bool older);
    void PlaceBehindLayback(int index, bool lineStart, double layback, bool older);

    SurveyDoc& m_doc;
    const TPositionArray& m_positions;
    bool m_offsets;
    bool m_planar;
    double m_scale;
    std::vector<Sensor> m_sensors;
    bool m_haveState = false;
    int m_line = 0;
    // Layback point (metres, or radians for geographic tracks) and direction.
    double m_lx = 0, m_ly = 0, m_dirX = 0, m_dirY = 0;
};

}  // namespace tarvex
