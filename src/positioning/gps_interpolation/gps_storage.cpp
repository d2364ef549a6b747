#include "positioning/gps_interpolation/gps_storage.h"

#include <cmath>
#include <cstring>

#include "positioning/gps_interpolation/gps_fix.h"
#include "positioning/gps_interpolation/parse_date_time.h"
#include "positioning/gps_interpolation/text_lines.h"
#include "positioning/proj_library.h"
#include "positioning/projection.h"

namespace tarvex {

int CGpsStorage::DetectTimeOrder(std::FILE* file) {
    const long entry = std::ftell(file);
    std::rewind(file);
    char line[kMaxLine + 3];
    m_order = -1;
    bool seen = false;
    double first = 0;
    // Fixes that share the first fix's time (a log faster than its stamp, a repeated
    // sentence) say nothing about the order: the first different time decides it.
    while (m_order < 0 && ReadTextLine(file, line, kMaxLine + 1)) {
        double lon = 0, lat = 0, height = 0, t = 0;
        int quality = 1, satellites = 0;
        char copy[kMaxLine + 3];
        std::memcpy(copy, line, sizeof line);
        if (!ParseGpsFix(copy, lon, lat, quality, satellites, height)) continue;
        char date[kMaxLine + 3], time[kMaxLine + 3];
        if (std::sscanf(line, "%*s%s%s", date, time) != 2 || !ParseDateTime(date, time, t))
            continue;
        if (!seen) {
            first = t;
            seen = true;
        } else if (t != first) {
            m_order = first < t ? 0 : 1;
        }
    }
    std::fseek(file, entry, SEEK_SET);
    if (m_order < 0) {
        m_state = kFailed;
        return 0;
    }
    return 1;
}

void CGpsStorage::ClearWindow() {
    for (auto* v : {&m_time, &m_x, &m_y, &m_height}) v->clear();
    m_quality.clear();
    if (m_state == kEmpty) m_state = kReady;
    m_lineNumber = 0;
    m_refused.Clear();
}

bool CGpsStorage::ReadFix(const char* line, double& t, double& x, double& y, double& height,
                          int& quality) {
    double lon = 0, lat = 0;
    int satellites = 0;
    height = 0;
    if (!ParseGpsFix(line, lon, lat, quality, satellites, height)) return false;
    bool refused = false;
    if (!FindStampTime(line, t, false, &refused)) {
        if (refused) m_refused.Note(m_lineNumber, line);
        return false;
    }
    ToProjected(lon, lat, x, y);
    return true;
}

void CGpsStorage::Store(std::size_t index, double t, double x, double y, double height,
                        int quality) {
    if (index == m_time.size()) {
        m_time.push_back(t);
        m_x.push_back(x);
        m_y.push_back(y);
        m_height.push_back(height);
        m_quality.push_back(quality);
        return;
    }
    m_time[index] = t;
    m_x[index] = x;
    m_y[index] = y;
    m_height[index] = height;
    m_quality[index] = quality;
}

int CGpsStorage::LoadWindow(std::FILE* file, double earliest, double latest, int& endFlag) {
    endFlag = 0;
    if (m_state == kFailed) return 0;
    if (m_order < 0) {
        m_state = kFailed;
        return 0;
    }
    const bool ascending = m_order == 0;
    // Keep from the last fix at or before the window's near edge on. When every fix held
    // lies beyond that edge they all stay: they were read past already and still bracket.
    std::size_t keep = 0;
    for (std::size_t i = 0; i < m_time.size(); ++i)
        if (ascending ? m_time[i] <= earliest : m_time[i] >= latest) keep = i;
    if (keep > 0) {
        for (auto* v : {&m_time, &m_x, &m_y, &m_height})
            v->erase(v->begin(), v->begin() + std::ptrdiff_t(keep));
        m_quality.erase(m_quality.begin(), m_quality.begin() + std::ptrdiff_t(keep));
    }

    char line[kMaxLine + 3];
    std::size_t before = std::size_t(-1);  // the fix before the window read in this call
    while (ReadTextLine(file, line, kMaxLine + 1)) {
        ++m_lineNumber;
        double t = 0, x = 0, y = 0, height = 0;
        int quality = 1;
        if (!ReadFix(line, t, x, y, height, quality)) continue;
        const bool beforeWindow = ascending ? t < earliest : t > latest;
        const bool pastWindow = ascending ? t >= latest : t <= earliest;
        if (beforeWindow) {
            if (before == std::size_t(-1)) before = m_time.size();
            Store(before, t, x, y, height, quality);
            continue;
        }
        Store(m_time.size(), t, x, y, height, quality);
        if (pastWindow) break;
    }
    if (m_time.empty()) {
        m_state = kEmpty;
        return 0;
    }
    m_state = kReady;
    return 1;
}

void CGpsStorage::ToProjected(double longitude, double latitude, double& x, double& y) {
    TGpsProjection& p = m_projection;
    if (!p.projectInput) {
        x = latitude;
        y = longitude;
        return;
    }
    if (!m_setUp) {
        if (p.zoneFromData) {
            double lon = longitude;
            int steps = 0;
            while (lon >= 180 && steps <= 100) lon -= 360, ++steps;
            while (lon <= -180 && steps <= 100) lon += 360, ++steps;
            if (steps > 100 || !std::isfinite(lon)) {
                // No zone can be taken from such a fix: the run goes on unprojected and this
                // fix has no position.
                p.projectInput = 0;
                x = y = kNoValue;
                return;
            }
            const int zone = static_cast<int>((lon + 180) / 6);
            p.centralMeridian = 6 * zone - 177;
            m_hemisphereNorthing = latitude < 0 ? 10000000.0 : 0.0;
            p.zoneFromData = 0;
        } else {
            m_hemisphereNorthing = p.south ? 10000000.0 : 0.0;
        }
        SetupProjection(p.centralMeridian, p.a, p.inverseFlattening,
                        p.useProj ? p.projDefinition.c_str() : nullptr);
        m_setUp = true;
    }
    // The same meridian, counted the near way round from the central one.
    while (longitude - p.centralMeridian > 180) longitude -= 360;
    while (longitude - p.centralMeridian <= -180) longitude += 360;
    double px = 0, py = 0, k = 0;
    if (!GeoToTransverseMercator(latitude, longitude, px, py, k) || !std::isfinite(px) ||
        !std::isfinite(py)) {
        x = y = kNoValue;
        return;
    }
    if (p.useProj) {
        x = px;
        y = py;
    } else {
        x = px * p.k0 + p.falseEasting + 500000.0;
        y = py * p.k0 + m_hemisphereNorthing + p.falseNorthing;
    }
}

void CGpsStorage::ToOutput(double x, double y, double& first, double& second) {
    const TGpsProjection& p = m_projection;
    if (!p.projectInput || x <= kNoValue) {
        first = y;
        second = x;
        return;
    }
    if (p.projectedOutput) {
        first = x;
        second = y;
        return;
    }
    double lat = kNoValue, lon = kNoValue;
    const bool ok = p.useProj ? TransverseMercatorToGeo(x, y, p.k0, lat, lon)
                              : TransverseMercatorToGeo(x - 500000.0 - p.falseEasting,
                                                        y - m_hemisphereNorthing - p.falseNorthing,
                                                        p.k0, lat, lon);
    first = ok ? lon : kNoValue;
    second = ok ? lat : kNoValue;
}

int CGpsStorage::IsProjectedOutput() const {
    return !m_geographicProj && m_projection.projectInput && m_projection.projectedOutput ? 1 : 0;
}

bool CGpsStorage::SetProjection(const TGpsProjection& projection, std::string* error) {
    m_projection = projection;
    m_setUp = false;
    m_hemisphereNorthing = 0;
    m_geographicProj = false;
    if (!projection.useProj) return true;
    std::string reason;
    auto crs = projlib::Crs::Create(projection.projDefinition, &reason);
    if (!crs) {
        if (error) *error = "PROJ definition error: " + reason;
        return false;
    }
    m_geographicProj = crs->IsLatLong();
    return true;
}

}  // namespace tarvex
