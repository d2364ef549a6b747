// Stored settings of one owner, held with the others' in Settings (settings.h). Its owners
// include this header alone and reach the program's values through AppViewSettings().
// The views: coordinate meshes, line pens, the colour map.
#pragma once

#include <array>

#include "settings/mesh_settings.h"

namespace tarvex {

inline constexpr int kLinePenCount = 16;
inline constexpr int kNoCustomPen = 0x0F000000;

struct ViewSettings {
    // [COORDINATE MESH], [TIME/FIELD MESH], [K/AMPLITUDE MESH]
    TMeshSettings g_MeshMap;
    TMeshSettings g_MeshTimeField;
    TMeshSettings g_MeshSpectrum;

    // [CUSTOM PENS]: RGB colours of the plot lines; kNoCustomPen keeps a view's own
    std::array<int, kLinePenCount> m_anLinePens = [] {
        std::array<int, kLinePenCount> pens{};
        pens.fill(kNoCustomPen);
        return pens;
    }();

    // [COLOR MAP PLOT PARAMETERS]
    int m_bShadedRelief = 0;  // saved, but every run starts without shading
    double m_dShadeAzimuth = 45.0;
    double m_dShadeHeight = 45.0;
    double m_dShadeVerticalScale = 0.01;
    int m_bEqualization = 1;
    int m_nTotalColors = 20;
};

// The program's own ViewSettings (a member of AppSettings()).
ViewSettings& AppViewSettings();

}  // namespace tarvex
