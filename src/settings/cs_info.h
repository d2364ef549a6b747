// The coordinate system the program projects geographic positions into, and the one-line
// text ("descriptor") that path files and inversion headers carry to name it.
//
// Three choices exist: no projection, the built-in transverse Mercator series (UTM rule)
// on an ellipsoid of g_Ellipsoids, or a PROJ coordinate system given as "+init=file:code".
#pragma once

#include <array>
#include <string>

namespace tarvex {

struct TCsInfo {
    double m_dCentralMeridian = 0.0;  // degrees east
    int m_nEllipsoid = 0;             // row of g_Ellipsoids
    double m_dFalseEasting = 0.0;     // metres on top of UTM's 500 000 m
    double m_dFalseNorthing = 0.0;    // metres on top of 0 (north) or 10 000 000 m (south)
    double m_dScale = 0.9996;         // scale on the central meridian
    int m_bUseProj = 0;               // 1: m_strProjDef is the system, the fields above rest
    std::string m_strProjDef;         // "+init=" + catalogue code, empty without PROJ
    int m_bSouth = 0;                 // southern hemisphere: northing + 10 000 000 m

    // " UTM{cm ellipsoid FE FN k0 south}" or " PROJ{definition}", always one leading blank.
    std::string ToDescriptor() const;

    // Finds a descriptor anywhere in the text (a whole header line may be passed).
    // Returns 1 when one was taken into the record, -1 when there is none or its closing
    // brace is missing (the record is unchanged then).
    int FromDescriptor(std::string text);

    bool operator==(const TCsInfo&) const = default;
};

struct TEllipsoid {
    char name[20];
    int year;
    double a;                  // semi-major axis, metres
    double b;                  // semi-minor axis, metres (shown only)
    double inverseFlattening;  // 1/f
};

inline constexpr int kEllipsoidCount = 13;
inline constexpr int kUserEllipsoid = 12;  // "User defined": its a and 1/f are the user's

// Rows 0 … 11 never change; row 12 holds the user's own ellipsoid.
extern std::array<TEllipsoid, kEllipsoidCount> g_Ellipsoids;

// The current coordinate system of the whole program.
extern TCsInfo g_CsSettings;

// The row a record names, falling back to WGS-84 for an index outside the table (a
// descriptor or settings file may hold anything).
const TEllipsoid& EllipsoidOf(const TCsInfo& cs);

// Puts g_CsSettings and the "User defined" row back to their start values.
void ResetCsSettings();

}  // namespace tarvex
