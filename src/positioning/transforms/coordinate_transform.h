// A pseudo-polynomial (bilinear) mapping from local survey coordinates to global ones,
// fitted by least squares over four or more reference points about their centre:
//   X = a dx dy + b dx + c dy + d + X0,   Y = e dx dy + f dx + g dy + h + Y0,
// with dx, dy the local point less the mean local point and X0, Y0 the mean global point.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tarvex {

class CCoordinateTransform {
public:
    CCoordinateTransform() { Clear(); }

    void Clear();
    // Every change of the points drops the solution.
    void AddPoint(double globalX, double globalY, double localX, double localY);
    void SetPoint(int index, double globalX, double globalY, double localX, double localY);
    void RemovePoint(int index);
    int GetPointCount() const { return static_cast<int>(m_vGlobalX.size()); }
    // 1 with the given and the fitted global point; 0 without a solution or out of range.
    int GetPoint(int index, double& globalX, double& globalY, double& fittedX,
                 double& fittedY) const;

    // 1 when fitted. `text` gets the solution's description (in full precision when
    // `precise` is set, as geographic coordinates need) or the reason there is none.
    int Solve(std::string& text, int precise);
    bool HasSolution() const { return m_solution.has_value(); }
    // 1 and the global point of a local one; 0 without a solution.
    int Transform(double& globalX, double& globalY, double localX, double localY) const;

private:
    std::vector<double> m_vGlobalX, m_vGlobalY, m_vLocalX, m_vLocalY;
    std::vector<double> m_vFittedX, m_vFittedY;
    std::optional<std::array<double, 8>> m_solution;  // a .. h
    double m_dLocalX0 = 0, m_dLocalY0 = 0, m_dGlobalX0 = 0, m_dGlobalY0 = 0;
};

}  // namespace tarvex
