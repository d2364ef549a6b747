/*
 * Places the survey's flags on its track by time, orders the survey positions along the polyline
 * through those flags, and saves the thinned result as text. CreatePathFromFlags checks the output
 * name, has BuildPathFromFlags fill a CPolylinePath and passes that to WritePathFile. The path
 * object holds the flag points first and the survey positions only after RebuildFromMap, so every
 * projection must be done before the rebuild.
 */
#include "positioning/paths/path_from_flags.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "platform/atomic_file.h"
#include "platform/c_locale.h"
#include "platform/message_box.h"
#include "platform/output_set.h"
#include "settings/cs_info.h"

namespace tarvex {

std::vector<TPathPoint> FlagPointsOnTrack(const SurveyDoc& doc) {
    std::vector<TPathPoint> result;
    if (doc.m_aFlagReadings.empty() || !doc.m_pGrid || !doc.m_pLineArray || !doc.m_pReadingArray)
        return result;
    const TPositionArray& positions = *doc.m_pPositionArray;
    TLineArray& lines = *doc.m_pLineArray;
    const TReadingArray& readings = *doc.m_pReadingArray;
    const double scale = doc.m_dCoordScale;
    std::vector<double> flagTimes;
    // A flag with a reading index out of range gets NAN, which fails every comparison below. It
    // thus finds no segment, while the other flags keep their index.
    for (int reading : doc.m_aFlagReadings)
        flagTimes.push_back(
            reading >= 0 && reading <= readings.GetLastIndex() ? readings.GetTime(reading) : NAN);

    // Keyed by flag index, so the points come out in flag order whichever line they were found on.
    std::map<int, TPathPoint> byFlag;
    for (int line = doc.m_pGrid->GetFirstLine(); line <= doc.m_pGrid->GetLastLine(); ++line) {
        const int first = lines.GetFirstIndex(line);
        // Segment j runs from position j+1 to position j. Positions are mostly held newest
        // first, but some surveys keep them in logging order, so a segment takes the flags
        // whose time lies between its two ends either way round.
        for (int j = lines.GetLastIndex(line) - 1; j >= first && j >= 0; --j) {
            const double t1 = positions.GetTime(j + 1), t2 = positions.GetTime(j);
            for (size_t k = 0; k < flagTimes.size(); ++k) {
                const double h = flagTimes[k];
                // Both ends count, so a flag timed exactly at a shared position fits two segments;
                // the first one found is kept and later matches are skipped.
                if (!(std::fmin(t1, t2) <= h && h <= std::fmax(t1, t2)) ||
                    byFlag.count(static_cast<int>(k)))
                    continue;
                const double x1 = positions.GetX(j + 1) / scale, y1 = positions.GetY(j + 1) / scale;
                const double x2 = positions.GetX(j) / scale, y2 = positions.GetY(j) / scale;
                // Two positions logged at the same time: the flag sits on position j.
                const double f = t1 != t2 ? (h - t1) / (t2 - t1) : 1.0;
                // Linear interpolation by time: with t1 = 100, t2 = 110 and h = 104, f is 0.4, and
                // x between 20 and 30 becomes 24.
                byFlag[static_cast<int>(k)] = {x1 + (x2 - x1) * f, y1 + (y2 - y1) * f};
                std::fprintf(stderr, "x1=%lf y1=%lf\n", x1, y1);
                std::fprintf(stderr, "x2=%lf y2=%lf\n", x2, y2);
            }
        }
    }
    for (const auto& [flag, point] : byFlag) result.push_back(point);
    return result;
}

bool BuildPathFromFlags(const SurveyDoc& doc, double interval, CPolylinePath& path) {
    path.Clear();
    for (const TPathPoint& p : FlagPointsOnTrack(doc)) path.AddPoint(p.x, p.y);
    // AddPoint drops a point equal to the one before it, so two flags at the same spot count as
    // one here. With fewer than two vertices ProjectPoint has no segment to measure against.
    if (path.GetCount() < 2) return false;
    const TPositionArray& positions = *doc.m_pPositionArray;
    TLineArray& lines = *doc.m_pLineArray;
    const double scale = doc.m_dCoordScale;
    // Clear emptied the distance map and AddPoint doesn't fill it, so it collects survey positions
    // only and no flag points. Deleted positions are left out, and the sign of the interval is
    // ignored.
    for (int line = doc.m_pGrid->GetFirstLine(); line <= doc.m_pGrid->GetLastLine(); ++line)
        for (int j = lines.GetFirstIndex(line); j >= 0 && j <= lines.GetLastIndex(line); ++j)
            if (!positions.IsDeleted(j))
                path.InsertProjected(positions.GetX(j) / scale, positions.GetY(j) / scale,
                                     std::fabs(interval));
    // From here on the vertices are the survey positions, with distances measured along them
    // instead of along the flag polyline.
    path.RebuildFromMap();
    return true;
}

bool WritePathFile(const std::string& fileName, const CPolylinePath& path, std::string* error) {
    AtomicFile file(fileName);
    if (!file.Open()) {
        if (error) *error = file.errorText();
        return false;
    }
    // The coordinate system must stay on the second line, because ReadConversionSource takes the
    // descriptor of a path file from there.
    std::string text = "X               Y            Distance\r\n# CS information:  " +
                       g_CsSettings.ToDescriptor() + "\r\n";
    CLocaleScope cLocale;
    char line[256];
    for (int i = 0; i < path.GetCount(); ++i) {
        // The distance column is for other readers: CPolylinePath::LoadFile uses X and Y alone and
        // computes the distances again.
        std::snprintf(line, sizeof line, "%lf %lf %lf\r\n", path.GetX(i), path.GetY(i),
                      path.GetDistance(i));
        text += line;
    }
    if (file.Write(text) && file.Commit()) return true;
    if (error) *error = file.errorText();
    return false;
}

PathFromFlags CreatePathFromFlags(const SurveyDoc& doc, const std::string& fileName,
                                  double interval) {
    // Returns without a message, unlike the other failures, so telling the user about missing
    // flags is left to the caller.
    if (doc.m_aFlagReadings.empty()) return PathFromFlags::NoFlags;
    // The survey's own file is never replaced by a path laid through it: the run knows the
    // open documents' files.
    OutputSet names;
    names.AddOutput(fileName);
    if (const std::string clash = names.CheckNames(); !clash.empty()) {
        ShowMessage("Can not open output file. Please check file name and try again!\n" + clash,
                    MsgIcon::Information);
        return PathFromFlags::CannotWrite;
    }
    CPolylinePath path;
    if (!BuildPathFromFlags(doc, interval, path)) {
        ShowMessage(
            "Fewer than two flags lie on the survey lines, so no path can be laid through them.\n"
            "No path file was written.",
            MsgIcon::Information);
        return PathFromFlags::TooFewFlagPoints;
    }
    std::string error;
    if (!WritePathFile(fileName, path, &error)) {
        ShowMessage("Can not open output file. Please check file name and try again!\n" + error,
                    MsgIcon::Information);
        return PathFromFlags::CannotWrite;
    }
    return PathFromFlags::Written;
}

bool CanCreatePathFromFlags(const SurveyDoc& doc) {
    // More than one flag is needed but not enough: flags that miss the track, or share one spot,
    // can still end in TooFewFlagPoints.
    return doc.m_aFlagReadings.size() > 1 && (!doc.m_bGeographic || doc.m_bUtmMode);
}

}  // namespace tarvex
