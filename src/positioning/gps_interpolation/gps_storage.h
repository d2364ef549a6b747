// The GPS side of a position interpolation: the fixes of the GPS file around the time
// range of the current data block, with their positions held in the plane coordinates in
// which they are interpolated (or as latitude/longitude when no projection is asked for).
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
    // Holds the fixes around [earliest, latest]; 1 when at least one is held. The end flag
    // is always 0: the end of the GPS file does not end a run.
    int LoadWindow(std::FILE* file, double earliest, double latest, int& endFlag);
    // Forgets the fixes of a previous run (the file is read again from its start).
    void ClearWindow();
    // Fixes read by the windows of this run whose date or time stamp was refused.
    const RefusedLines& Refused() const { return m_refused; }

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
    // One timed fix of a line; false for lines that hold none.
    bool ReadFix(const char* line, double& t, double& x, double& y, double& height, int& quality);
    void Store(std::size_t index, double t, double x, double y, double height, int quality);

    TGpsProjection m_projection;
    int m_state = kReady;
    int m_order = -1;
    bool m_setUp = false;
    bool m_geographicProj = false;
    double m_hemisphereNorthing = 0;
    long m_lineNumber = 0;  // of the line the windows read last
    RefusedLines m_refused;
};

}  // namespace tarvex
