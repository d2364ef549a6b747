// The GPS side of a position interpolation: the fixes of the GPS file in time order, with
// their positions held in the plane coordinates in which they are interpolated (or as
// latitude/longitude when no projection is asked for). All of them are held, so that data
// blocks in any order (a data file newest first, records whose times go back) find their
// fixes at the cost of a search, never of reading the GPS file again.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/refused_lines.h"

namespace tarvex {

// How fixes are projected for interpolation and written out.
struct TGpsProjection {
    int projectInput = 0;     // project each fix on reading
    int projectedOutput = 0;  // write plane coordinates (else longitude/latitude)
    int zoneFromData = 1;     // central meridian and hemisphere from the first fix
    double centralMeridian = 0;
    double a = 6378137.0;
    double inverseFlattening = 298.257223563;
    double k0 = 0.9996;
    double falseEasting = 0;   // on top of 500 000 m
    double falseNorthing = 0;  // on top of the hemisphere's northing
    int skipWithoutPosition = 0;
    int south = 0;
    int useProj = 0;
    std::string projDefinition;
};

class CGpsStorage {
public:
    enum State { kReady = 0, kFailed = 1, kEmpty = 2 };

    virtual ~CGpsStorage() = default;

    // Order of the file from its first two timed fixes whose times differ. 1 when known;
    // else failed (fewer than two timed fixes, or all at one time).
    int DetectTimeOrder(std::FILE* file);
    // Reads every timed fix of the file from its start and holds them sorted by time in the
    // file's direction (ascending, or descending for a file newest first); 1 when at least
    // one is held. The lines it refuses go into `refused`, the run's tally of the file: a
    // stamp that cannot be read, a NUL or control byte, a GPS sentence cut short or failing
    // its checksum, a fix whose time runs against both of its neighbours.
    int LoadFixes(std::FILE* file, RefusedLines& refused);
    // Forgets the fixes of a previous run.
    void ClearFixes();

    virtual void ToProjected(double longitude, double latitude, double& x, double& y);
    virtual void ToOutput(double x, double y, double& first, double& second);
    int IsProjectedOutput() const;
    // Takes the settings for the next run. False (with the library's reason) when a PROJ
    // definition is refused.
    bool SetProjection(const TGpsProjection& projection, std::string* error = nullptr);
    const TGpsProjection& Projection() const { return m_projection; }

    int State() const { return m_state; }
    int Order() const { return m_order; }  // -1 unknown, 0 ascending, 1 otherwise

    std::vector<double> m_time, m_x, m_y, m_height;
    std::vector<int> m_quality;

    static constexpr int kMaxLine = 997;

private:
    // One timed fix of a line; false for lines that hold none (refused ones are noted).
    bool ReadFix(const std::string& line, long lineNumber, RefusedLines& refused, double& t,
                 double& x, double& y, double& height, int& quality);

    TGpsProjection m_projection;
    int m_state = kReady;
    int m_order = -1;
    bool m_setUp = false;
    bool m_geographicProj = false;
    double m_hemisphereNorthing = 0;
};

}  // namespace tarvex
