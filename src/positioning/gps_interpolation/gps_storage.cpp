#include "positioning/gps_interpolation/gps_storage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "model/time/lone_time_records.h"
#include "platform/record_text.h"
#include "positioning/gps_interpolation/gps_fix.h"
#include "positioning/gps_interpolation/parse_date_time.h"
#include "positioning/gps_interpolation/text_lines.h"
#include "positioning/proj_library.h"
#include "positioning/projection.h"

namespace tarvex {

int CGpsStorage::DetectTimeOrder(std::FILE* file) {
    const long entry = std::ftell(file);
    std::rewind(file);
    m_order = -1;
    bool seen = false;
    double first = 0;
    TextLineReader reader(file);
    RefusedLines unused;
    TextRecord record(unused);
    // Fixes that share the first fix's time (a log faster than its stamp, a repeated
    // sentence) say nothing about the order: the first different time decides it.
    // nothing left out: only the time order is sought; every fix is read, or refused, below
    while (m_order < 0 && NextTextLine(reader, record)) {
        record.NotARecord("only the time order is sought: every fix is read below");
        const std::string& line = record.Text();
        if (!ControlByteFault(line).empty()) continue;
        double lon = 0, lat = 0, height = 0, t = 0;
        int quality = 1, satellites = 0;
        std::string copy = line;
        std::string fault;  // refused, if so, when every fix is read below
        if (!ParseGpsFix(copy.c_str(), lon, lat, quality, satellites, height, fault)) continue;
        char date[kMaxLine + 3], time[kMaxLine + 3];
        if (line.size() > kMaxLine || std::sscanf(line.c_str(), "%*s%s%s", date, time) != 2 ||
            !ParseDateTime(date, time, t))
            continue;
        if (!seen) {
            first = t;
            seen = true;
        } else if (t != first) {
            m_order = first < t ? 0 : 1;
        }
    }
    std::clearerr(file);
    std::fseek(file, entry, SEEK_SET);
    if (m_order < 0) {
        m_state = kFailed;
        return 0;
    }
    return 1;
}

void CGpsStorage::ClearFixes() {
    for (auto* v : {&m_time, &m_x, &m_y, &m_height}) v->clear();
    m_quality.clear();
    if (m_state == kEmpty) m_state = kReady;
}

bool CGpsStorage::ReadFix(const std::string& line, long lineNumber, RefusedLines& refused,
                          double& t, double& x, double& y, double& height, int& quality) {
    const std::string damage = ControlByteFault(line);
    if (!damage.empty()) {
        refused.Note(lineNumber, line, damage);
        return false;
    }
    double lon = 0, lat = 0;
    int satellites = 0;
    height = 0;
    std::string fault;
    if (!ParseGpsFix(line.c_str(), lon, lat, quality, satellites, height, fault)) {
        // A GPS sentence that is cut or damaged is refused; other lines hold no fix.
        if (!fault.empty()) refused.Note(lineNumber, line, std::move(fault));
        return false;
    }
    bool stampRefused = false;
    if (!FindStampTime(line.c_str(), t, false, &stampRefused, &fault)) {
        if (stampRefused) refused.Note(lineNumber, line, fault);
        return false;
    }
    ToProjected(lon, lat, x, y);
    return true;
}

int CGpsStorage::LoadFixes(std::FILE* file, RefusedLines& refused) {
    ClearFixes();
    if (m_state == kFailed) return 0;
    if (m_order < 0) {
        m_state = kFailed;
        return 0;
    }
    std::rewind(file);
    struct Fix {
        double t, x, y, height;
        int quality;
    };
    std::vector<Fix> fixes;
    TextLineReader reader(file);
    TextRecord line(refused);
    // A fix waits for the next one: a fix whose time runs against both of its neighbours is
    // damaged, and neither places nor times a record.
    HeldInTimeOrder<Fix> held;
    const auto keep = [&fixes](const Fix& fix) { fixes.push_back(fix); };
    const auto refuse = [&refused](const Fix&, long number, std::string_view text) {
        NoteLoneRecord(refused, number, text);
    };
    while (NextTextLine(reader, line)) {
        Fix f{};
        f.quality = 1;
        const int noted = refused.Count();
        if (ReadFix(line.Text(), line.Number(), refused, f.t, f.x, f.y, f.height, f.quality)) {
            held.Next(f.t, f, line.Number(), line.Text(), keep, refuse);
            line.Keep();  // kept, or refused as a lone fix once its next neighbour is read
        } else if (refused.Count() == noted) {
            line.NotARecord("ReadFix reads no fix in it: a sentence of another kind");
        } else {
            line.Keep();  // ReadFix noted why it refused the fix
        }
    }
    held.Finish(keep, refuse);
    // Fixes in time order, in the file's own direction; fixes of one time keep the file's
    // order.
    const bool ascending = m_order == 0;
    std::stable_sort(fixes.begin(), fixes.end(), [ascending](const Fix& a, const Fix& b) {
        return ascending ? a.t < b.t : a.t > b.t;
    });
    for (auto* v : {&m_time, &m_x, &m_y, &m_height}) v->reserve(fixes.size());
    m_quality.reserve(fixes.size());
    for (const Fix& f : fixes) {
        m_time.push_back(f.t);
        m_x.push_back(f.x);
        m_y.push_back(f.y);
        m_height.push_back(f.height);
        m_quality.push_back(f.quality);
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
