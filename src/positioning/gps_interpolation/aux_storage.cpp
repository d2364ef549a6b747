#include "positioning/gps_interpolation/aux_storage.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "platform/scan_numbers.h"
#include "positioning/gps_interpolation/parse_date_time.h"
#include "positioning/gps_interpolation/text_lines.h"

namespace tarvex {

void CAuxStorage::Reset() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    m_prefix.clear();
    m_columns.clear();
    m_names.clear();
    m_time.clear();
    m_values.clear();
    m_row.clear();
    m_path.clear();
    m_lineNumber = 0;
    m_refused.Clear();
}

int CAuxStorage::Open(const TAuxFileSpec& spec) {
    Reset();
    m_file = std::fopen(spec.path.c_str(), "rb");
    m_path = spec.path;
    if (!m_file) return 0;
    m_prefix = spec.prefix;
    m_angle = spec.angle;
    std::string names = spec.names.substr(0, 1999);
    std::replace(names.begin(), names.end(), ',', ' ');
    std::istringstream tokens(names);
    int widest = 0;
    for (int column : spec.columns) {
        std::string name;
        tokens >> name;
        m_columns.push_back(column);
        m_names.push_back(name);
        widest = std::max(widest, column + 1);
    }
    m_values.assign(m_columns.size(), {});
    m_row.assign(std::size_t(widest), 0.0);
    std::vector<double> channels;
    double t = 0;
    while (m_time.size() < std::size_t(kRowStep) && ReadRow(t, channels)) Append(t, channels);
    return 1;
}

bool CAuxStorage::ReadRow(double& t, std::vector<double>& channels) {
    char line[2048];
    while (m_file && ReadTextLine(m_file, line, sizeof line)) {
        ++m_lineNumber;
        if (!m_prefix.empty() && std::strncmp(line, m_prefix.c_str(), m_prefix.size()) != 0)
            continue;
        bool refused = false;
        if (!FindStampTime(line, t, false, &refused)) {
            if (refused) m_refused.Note(m_lineNumber, line);
            continue;
        }
        ScanNumbers(line, m_row.data(), static_cast<int>(m_row.size()), false);
        channels.resize(m_columns.size());
        for (std::size_t k = 0; k < m_columns.size(); ++k) {
            double v = m_row[std::size_t(m_columns[k])];
            if (m_angle) {
                while (v < 0) v += 360;
                while (v > 360) v -= 360;
            }
            channels[k] = v;
        }
        return true;
    }
    return false;
}

void CAuxStorage::Append(double t, const std::vector<double>& channels) {
    m_time.push_back(t);
    for (std::size_t k = 0; k < channels.size(); ++k) m_values[k].push_back(channels[k]);
}

int CAuxStorage::LoadWindow(double earliest, double latest) {
    if (!m_file || m_time.empty()) return 0;
    if (earliest >= m_time.front() && m_time.back() >= latest) return 0;
    if (earliest > m_time.front()) {
        // Keep from the last row before earliest on.
        std::size_t keep = 0;
        for (std::size_t i = 0; i < m_time.size(); ++i)
            if (m_time[i] < earliest) keep = i;
        m_time.erase(m_time.begin(), m_time.begin() + std::ptrdiff_t(keep));
        for (auto& v : m_values) v.erase(v.begin(), v.begin() + std::ptrdiff_t(keep));
    }
    std::vector<double> channels;
    double t = 0;
    while (ReadRow(t, channels)) {
        // Rows before the window only move the lower bracket forward.
        if (t < earliest && !m_time.empty() && m_time.back() < earliest) {
            m_time.back() = t;
            for (std::size_t k = 0; k < channels.size(); ++k) m_values[k].back() = channels[k];
            continue;
        }
        Append(t, channels);
        if (t > latest) break;
    }
    return m_time.empty() ? 0 : 1;
}

}  // namespace tarvex
