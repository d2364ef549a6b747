// The sixteen ways a regular survey grid can have been walked, and what each one asks of the
// layout: the signs of the mark and line steps, whether lines run along Y, and whether every
// second line was walked the other way. Also the values of the Grid Orientation dialog and
// the check of what the user typed into it, kept here so they can be tested without a display.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tarvex {

struct TOrientationLayout {
    int nMarkSign = 1;       // +1 or -1: direction of the mark step along a line
    int nLineSign = 1;       // +1 or -1: direction of the step from line to line
    int bAlongY = 0;         // 1: lines run along Y
    int bBidirectional = 0;  // 1: every second line was walked the other way
};

// Codes 0-15 (g_iGridOrientation); any other code is taken as code 1.
TOrientationLayout OrientationLayout(int code);

// The arguments of TGrid::LayOutPositions / LayOutStations for a code and the grid settings
// in metres: origins and steps in hundredths of a metre, truncated toward zero.
struct TGridLayout {
    int32_t nX0 = 0;
    int32_t nY0 = 0;
    int32_t nMarkStep = 0;
    int32_t nLineStep = 0;
    int bAlongY = 0;
    int bBidirectional = 0;
};
TGridLayout GridLayoutFromSettings(int code, double lineSpacing, double markSpacing, double xOrigin,
                                   double yOrigin);

// What the picture of each orientation shows (up is +Y, right is +X).
enum class EGridCorner { LowerLeft, UpperLeft, LowerRight, UpperRight };
enum class EGridDirection { Up, Down, Left, Right };

struct TOrientationChoice {
    int nCode;
    int nButtonId;              // the radio button's control id
    int nPictureId;             // the picture shown above it
    EGridCorner eStart;         // where the first line starts (the red dot)
    EGridDirection eFirstLine;  // the way the first line runs
    EGridDirection eNextLine;   // the side on which the next line lies
};

// The choices in tab order, which is code order.
const std::array<TOrientationChoice, 16>& OrientationChoices();

// The four frames of the dialog, each holding the codes 4f .. 4f+3.
inline constexpr const char* kOrientationFrameTitles[4] = {
    "Bidirectional survey along Y axis", "Bidirectional survey along X axis",
    "Unidirectional survey along Y axis", "Unidirectional survey along X axis"};

// What the Grid Orientation dialog edits (metres; orientation code 0-15).
struct TGridSettingValues {
    int nOrientation = -1;
    double dLineSpacing = 0.0;
    double dMarkSpacing = 0.0;
    double dXOrigin = 0.0;
    double dYOrigin = 0.0;
};

// The edits in the order they are checked.
enum class EGridSettingField { LineSpacing, MarkSpacing, XOrigin, YOrigin };

inline constexpr double kMinGridSpacing = 0.01;
inline constexpr double kMaxGridSpacing = 100000.0;
// Origins are kept where the [GRID] settings keep them; beyond this, positions in
// hundredths of a metre no longer fit the map's integer box.
inline constexpr double kMaxGridOrigin = 1000000.0;

struct TGridSettingCheck {
    bool bOk = true;
    EGridSettingField eField = EGridSettingField::LineSpacing;  // the first bad edit
    std::string strMessage;                                     // what to tell the user
};

// Reads the four edit texts (C locale, blanks around the number allowed) into values,
// checking line spacing, mark spacing, X origin and Y origin in that order. Stops at the
// first text that is not a number or lies outside its range; values keeps what was read
// before it.
TGridSettingCheck CheckGridSettingTexts(const std::string& lineSpacing,
                                        const std::string& markSpacing, const std::string& xOrigin,
                                        const std::string& yOrigin, TGridSettingValues& values);

// The text an edit shows for a value.
std::string FormatGridSettingValue(double value);

}  // namespace tarvex
