// A set of points (x, y, curve parameter t, enabled flag) divided into lines; each line is
// an index range with its own smoothing weight, and smoothing replaces x(t) and y(t) of a
// line by their smoothing splines (see smoothing_spline.h). The map view's position
// smoothing derives from this class.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tarvex {

class parametric_spline {
public:
    static constexpr double kDefaultSmoothing = 0.0001;

    // nPoints points, all enabled; nLines empty lines (100 when not positive). When the
    // memory cannot be had every count stays 0.
    parametric_spline(int nPoints, int nLines);
    virtual ~parametric_spline() = default;

    // Makes line index k fit: grows the tables by the smallest multiple of 100 lines that
    // holds k. 1 when k fits, 0 when growing failed (the error flag is then set).
    virtual int grow(int k);

    // Sets the first (isLast 0) or last (isLast 1) point index of line k; a smoothing >= 0
    // replaces the line's weight. 1 when done; 0 for k < 0, after an error or when growing
    // fails.
    int set_line_end(int k, int point, double smoothing, int isLast);
    // Marks line k empty. Always 0.
    int clear_line(int k);

    // Iterates the enabled points of the defined lines. lineCursor counts table entries
    // (2 per line) and starts at 0; pointCursor is -1 before a line. Returns 1 for a point
    // that continues a line, 0 for the first point of a line or for no point (pointCursor
    // is then -1), -1 at the end.
    int get_next_point(double& px, double& py, int& lineCursor, int& pointCursor) const;

    // Smooths x(t) and y(t) of every line in use from firstLine to lastLine (all lines when
    // either is negative) that spans more than 5 points; only enabled points take part and
    // a line needs at least 3 of them. 1 when done, 0 after an error.
    int smooth_lines(int firstLine, int lastLine);

    // Writes every enabled point of every defined line as "%d %ld %lf %lf %lf\n"
    // (line, point, x, y, t), with "\n\n" after each line. Returns 0, -1 when the file
    // cannot be written (`error`, when given, names it and the reason).
    int dump(const std::filesystem::path& path, std::string* error = nullptr) const;

    void release();

    int n() const { return m_n; }
    int lines_in_use() const { return m_linesInUse; }
    int capacity() const { return m_capacity; }
    bool error() const { return m_error; }
    std::pair<int, int> line(int k) const { return m_lines[k]; }
    double smoothing(int k) const { return m_smoothing[k]; }

    // Filled by the owner.
    std::vector<double> x, y, t;
    std::vector<int> enabled;

protected:
    bool LineDefined(int k) const { return m_lines[k].first >= 0 && m_lines[k].second >= 0; }

    int m_n = 0;
    int m_linesInUse = 0;
    int m_capacity = 0;
    bool m_error = false;
    std::vector<std::pair<int, int>> m_lines;  // first, last point index; -1/-1 = empty
    std::vector<double> m_smoothing;
};

}  // namespace tarvex
