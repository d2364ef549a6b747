/*
 * Moves a survey between degrees and projected coordinates by running its points through one
 * converter function and storing the results at a new scale. SetupCurrentProjection prepares the
 * state the conversions rely on, so it has to run before a point is converted; ProjectDocument and
 * UnprojectDocument call it themselves and then hand ConvertDocument the forward or the inverse
 * function. Forward and CurrentProjectionToGeo mirror each other, so a change to the offsets of
 * one needs the same change in the other.
 */
#include "positioning/document_projection.h"

#include <cmath>
#include <vector>

#include "model/containers/field_note_array.h"
#include "model/containers/position_array.h"
#include "model/document/survey_doc.h"
#include "positioning/projection.h"
#include "settings/cs_info.h"

namespace tarvex {

int g_bPositionsProjected = 0;

namespace {

constexpr double kFalseOriginX = 500000.0;
constexpr double kSouthernFalseNorthing = 10000000.0;

struct Place {
    double x, y;
};

// Takes longitude first, as the positions keep it in x, whereas GeoToTransverseMercator wants
// latitude first. `out` is written only on success.
bool Forward(double lon, double lat, Place& out) {
    double x = 0, y = 0, k = 0;
    if (!GeoToTransverseMercator(lat, lon, x, y, k) || !std::isfinite(x) || !std::isfinite(y))
        return false;
    // In PROJ mode the result is used as it comes; otherwise scale and origin are applied here. A
    // raw x of 100000 with scale 0.9996 and no extra false easting becomes 99960 + 500000 =
    // 599960.
    if (!IsProjMode()) {
        const TCsInfo& cs = g_CsSettings;
        x = x * cs.m_dScale + cs.m_dFalseEasting + kFalseOriginX;
        y = y * cs.m_dScale + cs.m_dFalseNorthing + (cs.m_bSouth ? kSouthernFalseNorthing : 0.0);
    }
    out = {x, y};
    return true;
}

// Converts every position and field note (unscaled in, unscaled out) and stores them at the
// new scale; nothing is stored unless every point converts.
template <class Convert>
bool ConvertDocument(SurveyDoc& doc, double newScale, Convert convert, std::string& error) {
    TPositionArray& positions = *doc.m_pPositionArray;
    TFieldNoteArray* notes = doc.m_pFieldNoteArray.get();
    const double oldScale = doc.m_dCoordScale;
    std::vector<Place> placed(static_cast<std::size_t>(positions.GetLastIndex() + 1));
    for (int i = 0; i <= positions.GetLastIndex(); ++i) {
        const TPosition p = positions.GetAt(i);
        // Dividing by the old scale gives the plain value: 21500000 stored at 1e7 is 2.15 degrees.
        if (!convert(p.m_dX / oldScale, p.m_dY / oldScale, placed[static_cast<std::size_t>(i)])) {
            error = "Position " + std::to_string(i + 1) +
                    " cannot be converted to the chosen coordinate system.";
            return false;
        }
    }
    std::vector<Place> notePlaces;
    if (notes)
        for (int n = 0; n <= notes->GetLastIndex(); ++n) {
            const TFieldNote note = notes->GetAt(n);
            Place place{};
            if (!convert(note.GetX() / oldScale, note.GetY() / oldScale, place)) {
                error = "Field note " + std::to_string(n + 1) +
                        " cannot be converted to the chosen coordinate system.";
                return false;
            }
            notePlaces.push_back(place);
        }
    for (int i = 0; i <= positions.GetLastIndex(); ++i) {
        // The whole element is read, changed and written back, so its other fields survive.
        TPosition p = positions.GetAt(i);
        p.m_dX = placed[static_cast<std::size_t>(i)].x * newScale;
        p.m_dY = placed[static_cast<std::size_t>(i)].y * newScale;
        positions.SetAt(i, p);
    }
    // Without a note array `notePlaces` is empty, so this loop never touches the null `notes`.
    for (std::size_t n = 0; n < notePlaces.size(); ++n) {
        TFieldNote note = notes->GetAt(static_cast<int>(n));
        note.SetX(notePlaces[n].x * newScale);
        note.SetY(notePlaces[n].y * newScale);
        notes->SetAt(static_cast<int>(n), note);
    }
    // The scale must change together with the stored values, because the next conversion divides
    // by it.
    doc.m_dCoordScale = newScale;
    doc.m_bUndoAvailable = 0;
    return true;
}

}  // namespace

bool SetupCurrentProjection(std::string& error) {
    const TCsInfo& cs = g_CsSettings;
    const TEllipsoid& e = EllipsoidOf(cs);
    error.clear();
    const char* definition =
        cs.m_bUseProj && !cs.m_strProjDef.empty() ? cs.m_strProjDef.c_str() : nullptr;
    return SetupProjection(cs.m_dCentralMeridian, e.a, e.inverseFlattening, definition, &error);
}

bool CurrentProjectionToGeo(double x, double y, double& longitude, double& latitude) {
    const TCsInfo& cs = g_CsSettings;
    if (!IsProjMode()) {
        // Forward adds the offsets after scaling, so they come off first here; the scale is left
        // to TransverseMercatorToGeo.
        x -= kFalseOriginX + cs.m_dFalseEasting;
        y -= cs.m_dFalseNorthing + (cs.m_bSouth ? kSouthernFalseNorthing : 0.0);
    }
    double lat = 0, lon = 0;
    if (!TransverseMercatorToGeo(x, y, cs.m_dScale, lat, lon) || !std::isfinite(lat) ||
        !std::isfinite(lon))
        return false;
    longitude = lon;
    latitude = lat;
    return true;
}

bool ProjectDocument(SurveyDoc& doc, bool utmOutput, std::string& error) {
    error.clear();
    if (doc.m_bGpsCorrected || !doc.m_pPositionArray) return true;
    if (!SetupCurrentProjection(error)) return false;
    return ConvertDocument(
        doc, utmOutput ? kMetresScale : kDegreesScale,
        [](double x, double y, Place& out) { return Forward(x, y, out); }, error);
}

bool UnprojectDocument(SurveyDoc& doc, std::string& error) {
    error.clear();
    if (!doc.m_pPositionArray) return true;
    if (!SetupCurrentProjection(error)) return false;
    return ConvertDocument(
        doc, kDegreesScale,
        [](double x, double y, Place& out) { return CurrentProjectionToGeo(x, y, out.x, out.y); },
        error);
}

bool AutoProjectAtOpen(SurveyDoc& doc, std::string& error) {
    error.clear();
    if (doc.m_bKvrDatabase || !doc.m_bUtmMode || doc.m_bGpsCorrected || !doc.m_bGeographic ||
        doc.m_bProjected)
        return false;
    // A difference of exactly 3 degrees still passes: a central meridian of 15 accepts means from
    // 12 to 18.
    if (std::fabs(doc.m_dMeanLongitude - g_CsSettings.m_dCentralMeridian) > 3.0) {
        doc.m_bUtmMode = 0;
        return false;
    }
    // Has to be set before projecting, since ConvertDocument divides the stored degrees by this
    // scale.
    doc.m_dCoordScale = kDegreesScale;
    // A failed conversion returns false with a reason in `error`, whereas the refusals above leave
    // it empty.
    if (!ProjectDocument(doc, true, error)) {
        doc.m_bUtmMode = 0;
        return false;
    }
    doc.m_bProjected = 1;
    return true;
}

}  // namespace tarvex
