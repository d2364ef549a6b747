/*
 * Turns an orientation code and grid settings in metres into the signed whole-number steps a
 * regular layout needs, and checks the texts those settings are typed as. Typed texts pass through
 * CheckGridSettingTexts into values; GridLayoutFromSettings then combines such values with the
 * signs and axis that OrientationLayout looks up for the code. Two constant tables, one for the
 * layout and one for the dialog's pictures, are both in code order and must be changed together.
 */
#include "model/grid/grid_orientation.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/dialog_number_text.h"

namespace tarvex {

namespace {

// Mark sign, line sign, along Y, bidirectional. Within each group of four, the lines-along-Y
// groups step the mark sign first and the lines-along-X groups the line sign first, so that
// code mod 4 always names the same starting corner.
constexpr TOrientationLayout kLayouts[16] = {
    {+1, +1, 1, 1}, {-1, +1, 1, 1}, {+1, -1, 1, 1}, {-1, -1, 1, 1}, {+1, +1, 0, 1}, {+1, -1, 0, 1},
    {-1, +1, 0, 1}, {-1, -1, 0, 1}, {+1, +1, 1, 0}, {-1, +1, 1, 0}, {+1, -1, 1, 0}, {-1, -1, 1, 0},
    {+1, +1, 0, 0}, {+1, -1, 0, 0}, {-1, +1, 0, 0}, {-1, -1, 0, 0},
};

using C = EGridCorner;
using D = EGridDirection;
// Each row has to agree with the row of the same index in kLayouts: the mark sign decides the way
// the first line runs, the line sign the side of the next one. Row 5 has lines along X with signs
// +1 and -1, so the first line runs right, the next lies below, and the start is the upper left
// corner.
constexpr std::array<TOrientationChoice, 16> kChoices = {{
    {0, 1116, 185, C::LowerLeft, D::Up, D::Right},
    {1, 1119, 186, C::UpperLeft, D::Down, D::Right},
    {2, 1118, 187, C::LowerRight, D::Up, D::Left},
    {3, 1120, 188, C::UpperRight, D::Down, D::Left},
    {4, 1117, 194, C::LowerLeft, D::Right, D::Up},
    {5, 1125, 198, C::UpperLeft, D::Right, D::Down},
    {6, 1126, 196, C::LowerRight, D::Left, D::Up},
    {7, 1127, 200, C::UpperRight, D::Left, D::Down},
    {8, 1121, 189, C::LowerLeft, D::Up, D::Right},
    {9, 1123, 192, C::UpperLeft, D::Down, D::Right},
    {10, 1122, 190, C::LowerRight, D::Up, D::Left},
    {11, 1124, 191, C::UpperRight, D::Down, D::Left},
    {12, 1128, 193, C::LowerLeft, D::Right, D::Up},
    {13, 1129, 197, C::UpperLeft, D::Right, D::Down},
    {14, 1130, 195, C::LowerRight, D::Left, D::Up},
    {15, 1131, 199, C::UpperRight, D::Left, D::Down},
}};

// Metres to hundredths, truncated; settings are range-checked where they are entered, but an
// out-of-range value must still give a defined step rather than an undefined conversion.
int32_t Hundredths(double metres) {
    // Truncation goes toward zero: 12.345 gives 1234 and -0.019 gives -1.
    double v = std::trunc(metres * 100.0);
    // Only NaN differs from itself. It has to be caught here, since both range tests below would
    // be false for it and let it reach the cast.
    if (!(v == v)) return 0;
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    // The lower limit is minus the maximum, not the type's minimum, so that multiplying by a sign
    // of -1 can't overflow.
    if (v < -std::numeric_limits<int32_t>::max()) return -std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

TGridSettingCheck Refuse(EGridSettingField field, std::string message) {
    TGridSettingCheck check;
    check.bOk = false;
    check.eField = field;
    check.strMessage = std::move(message);
    return check;
}

}  // namespace

TOrientationLayout OrientationLayout(int code) {
    // This also covers -1, the initial nOrientation of TGridSettingValues, and keeps the table
    // index in range.
    if (code < 0 || code > 15) code = 1;
    return kLayouts[code];
}

TGridLayout GridLayoutFromSettings(int code, double lineSpacing, double markSpacing, double xOrigin,
                                   double yOrigin) {
    const TOrientationLayout o = OrientationLayout(code);
    TGridLayout g;
    g.nX0 = Hundredths(xOrigin);
    g.nY0 = Hundredths(yOrigin);
    // The sign is applied after truncation, so both directions have steps of equal size. Code 1
    // with a mark spacing of 0.5 and a line spacing of 1 gives steps of -50 and +100.
    g.nMarkStep = o.nMarkSign * Hundredths(markSpacing);
    g.nLineStep = o.nLineSign * Hundredths(lineSpacing);
    g.bAlongY = o.bAlongY;
    g.bBidirectional = o.bBidirectional;
    return g;
}

const std::array<TOrientationChoice, 16>& OrientationChoices() { return kChoices; }

std::string FormatGridSettingValue(double value) {
    char buffer[64];
    // The conversion ignores the locale and writes no terminating zero, hence the string built
    // from the two pointers.
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

TGridSettingCheck CheckGridSettingTexts(const std::string& lineSpacing,
                                        const std::string& markSpacing, const std::string& xOrigin,
                                        const std::string& yOrigin, TGridSettingValues& values) {
    struct Field {
        EGridSettingField field;
        const std::string* text;
        double* target;
        double min, max;
    };
    const Field fields[4] = {
        {EGridSettingField::LineSpacing, &lineSpacing, &values.dLineSpacing, kMinGridSpacing,
         kMaxGridSpacing},
        {EGridSettingField::MarkSpacing, &markSpacing, &values.dMarkSpacing, kMinGridSpacing,
         kMaxGridSpacing},
        {EGridSettingField::XOrigin, &xOrigin, &values.dXOrigin, -kMaxGridOrigin, kMaxGridOrigin},
        {EGridSettingField::YOrigin, &yOrigin, &values.dYOrigin, -kMaxGridOrigin, kMaxGridOrigin},
    };
    for (const Field& f : fields) {
        const std::optional<double> typed = ParseWholeNumber(*f.text);
        if (!typed) return Refuse(f.field, "Please enter a number.");
        const double v = *typed;
        // Both limits are themselves accepted. The target is written after this test, so a refused
        // field keeps its former value while earlier fields already hold the new ones.
        if (v < f.min || v > f.max)
            return Refuse(f.field, "Please enter a number between " +
                                       FormatGridSettingValue(f.min) + " and " +
                                       FormatGridSettingValue(f.max) + ".");
        *f.target = v;
    }
    return {};
}

}  // namespace tarvex
