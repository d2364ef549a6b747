/*
 * Keeps pairs of global and local points, fits eight bilinear coefficients to them and maps
 * further points with the result. Solve computes the two centres, fills a linear system, stores
 * the coefficients and then runs the reference points through Transform to get their fitted
 * places. The coefficients hold only together with the centres of the same Solve. Editing the
 * points drops the solution, so Solve has to run again before Transform or GetPoint gives
 * anything.
 */
#include "positioning/transforms/coordinate_transform.h"

#include <cstdio>

#include "platform/c_locale.h"
#include "processing/svd_fit.h"

namespace tarvex {

void CCoordinateTransform::Clear() {
    m_vGlobalX.clear();
    m_vGlobalY.clear();
    m_vLocalX.clear();
    m_vLocalY.clear();
    m_vFittedX.clear();
    m_vFittedY.clear();
    m_solution.reset();
    m_dLocalX0 = m_dLocalY0 = m_dGlobalX0 = m_dGlobalY0 = 0.0;
}

void CCoordinateTransform::AddPoint(double globalX, double globalY, double localX, double localY) {
    m_vGlobalX.push_back(globalX);
    m_vGlobalY.push_back(globalY);
    m_vLocalX.push_back(localX);
    m_vLocalY.push_back(localY);
    // The fitted values of the last Solve may remain in their vectors, but GetPoint checks the
    // solution first and doesn't hand them out.
    m_solution.reset();
}

void CCoordinateTransform::SetPoint(int index, double globalX, double globalY, double localX,
                                    double localY) {
    if (index < 0 || index >= GetPointCount()) return;
    m_vGlobalX[index] = globalX;
    m_vGlobalY[index] = globalY;
    m_vLocalX[index] = localX;
    m_vLocalY[index] = localY;
    m_solution.reset();
}

void CCoordinateTransform::RemovePoint(int index) {
    if (index < 0 || index >= GetPointCount()) return;
    m_vGlobalX.erase(m_vGlobalX.begin() + index);
    m_vGlobalY.erase(m_vGlobalY.begin() + index);
    m_vLocalX.erase(m_vLocalX.begin() + index);
    m_vLocalY.erase(m_vLocalY.begin() + index);
    m_solution.reset();
    m_vFittedX.clear();
    m_vFittedY.clear();
}

int CCoordinateTransform::GetPoint(int index, double& globalX, double& globalY, double& fittedX,
                                   double& fittedY) const {
    // The four outputs stay untouched when this returns 0.
    if (!m_solution || index < 0 || index >= GetPointCount() ||
        index >= static_cast<int>(m_vFittedX.size()))
        return 0;
    globalX = m_vGlobalX[index];
    globalY = m_vGlobalY[index];
    fittedX = m_vFittedX[index];
    fittedY = m_vFittedY[index];
    return 1;
}

int CCoordinateTransform::Solve(std::string& text, int precise) {
    m_solution.reset();
    const int n = GetPointCount();
    // Each point gives two equations and there are eight unknowns, so four points are the minimum.
    if (n < 4) {
        text = "CCoordinateTransform::Solve : Not enough points for solution";
        return 0;
    }
    // Working from the means keeps the numbers small. With raw coordinates in the millions the
    // product term would dwarf the constant column and cost the fit its precision.
    m_dLocalX0 = m_dLocalY0 = m_dGlobalX0 = m_dGlobalY0 = 0.0;
    for (int i = 0; i < n; ++i) {
        m_dLocalX0 += m_vLocalX[i];
        m_dLocalY0 += m_vLocalY[i];
        m_dGlobalX0 += m_vGlobalX[i];
        m_dGlobalY0 += m_vGlobalY[i];
    }
    m_dLocalX0 /= n;
    m_dLocalY0 /= n;
    m_dGlobalX0 /= n;
    m_dGlobalY0 /= n;

    // 2n equations for the eight coefficients, column by column.
    const int rows = 2 * n;
    std::vector<double> matrix(static_cast<size_t>(rows) * 8, 0.0), rhs(rows);
    // SvdFit gets the matrix by column. With four points there are 8 rows, so the dx coefficient
    // of Y for point 1 is at row 3, column 5, which is element 3 + 5 * 8 = 43.
    auto at = [&](int row, int column) -> double& {
        return matrix[row + static_cast<size_t>(column) * rows];
    };
    for (int i = 0; i < n; ++i) {
        const double dx = m_vLocalX[i] - m_dLocalX0, dy = m_vLocalY[i] - m_dLocalY0;
        // Even rows use columns 0-3 for X and odd rows columns 4-7 for Y. The other half of each
        // row stays zero, so X and Y are fitted independently.
        const double terms[4] = {dx * dy, dx, dy, 1.0};
        for (int k = 0; k < 4; ++k) {
            at(2 * i, k) = terms[k];
            at(2 * i + 1, 4 + k) = terms[k];
        }
        rhs[2 * i] = m_vGlobalX[i] - m_dGlobalX0;
        rhs[2 * i + 1] = m_vGlobalY[i] - m_dGlobalY0;
    }
    std::array<double, 8> s{};
    if (!SvdFit(rows, 8, matrix.data(), rhs.data(), s.data(), nullptr, nullptr, nullptr, nullptr,
                nullptr)) {
        text = "CCoordinateTransform::Solve : No solution for these points";
        return 0;
    }
    // Must be set before the loop below, because Transform returns 0 without a solution and the
    // fitted points would all be (0, 0).
    m_solution = s;
    m_vFittedX.clear();
    m_vFittedY.clear();
    for (int i = 0; i < n; ++i) {
        double x = 0, y = 0;
        Transform(x, y, m_vLocalX[i], m_vLocalY[i]);
        m_vFittedX.push_back(x);
        m_vFittedY.push_back(y);
    }
    const char* format =
        precise ? "Pseudo-polynomial transformation\r\nX = %lg*xy + %lf*x + %lf*y + %lf\r\n"
                  "Y = %lg*xy + %lf*x + %lf*y + %lf\r\n"
                : "Pseudo-polynomial transformation\r\nX = %.2lg*xy + %.4lf*x + %.4lf*y + %.2lf\r\n"
                  "Y = %.2lg*xy + %.4lf*x + %.4lf*y + %.2lf\r\n";
    // Opened before the numbers are formatted, since their decimal separator depends on the
    // locale.
    CLocaleScope cLocale;
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, format, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
    text = buffer;
    return 1;
}

int CCoordinateTransform::Transform(double& globalX, double& globalY, double localX,
                                    double localY) const {
    if (!m_solution) return 0;
    const std::array<double, 8>& s = *m_solution;
    // The local centre comes off first and the global centre goes on last. With centres (100, 200)
    // and (5000, 6000), s[1] = s[6] = 1 and the rest 0, local (110, 205) gives dx = 10, dy = 5 and
    // the result (5010, 6005).
    const double dx = localX - m_dLocalX0, dy = localY - m_dLocalY0;
    globalX = s[0] * dx * dy + s[1] * dx + s[2] * dy + s[3] + m_dGlobalX0;
    globalY = s[4] * dx * dy + s[5] * dx + s[6] * dy + s[7] + m_dGlobalY0;
    return 1;
}

}  // namespace tarvex
