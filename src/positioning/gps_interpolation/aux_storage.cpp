/*
 * Loads the chosen number columns of one time-stamped text file into memory, sorted by time. Open
 * clears the previous state, takes over the spec, pulls rows through ReadRow until the file ends,
 * sorts them and hands them to Append, which fills the parallel time and value arrays. ReadRow
 * passes over lines of another prefix and puts damaged ones in the caller's tally, so it returns
 * only complete rows. The file is open only while Open runs; the accessors then read from memory.
 */
#include "positioning/gps_interpolation/aux_storage.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "platform/record_text.h"
#include "platform/scan_numbers.h"
#include "positioning/gps_interpolation/parse_date_time.h"
#include "positioning/gps_interpolation/text_lines.h"

namespace tarvex {

void CAuxStorage::Reset() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    m_reader.reset();
    m_prefix.clear();
    m_columns.clear();
    m_names.clear();
    m_time.clear();
    m_values.clear();
    m_widest = 0;
    m_path.clear();
    m_lineNumber = 0;
}

int CAuxStorage::Open(const TAuxFileSpec& spec, RefusedLines& refused) {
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
        // With fewer names than columns the extraction fails and the name stays empty; ReadRow
        // then reports the column by its number.
        tokens >> name;
        m_columns.push_back(column);
        m_names.push_back(name);
        // Columns count from 0, so columns 2 and 5 need the first 6 numbers of a row.
        widest = std::max(widest, column + 1);
    }
    m_values.assign(m_columns.size(), {});
    m_widest = std::size_t(widest);
    // Every row is held, in time order, so that records in any order find theirs.
    std::vector<std::pair<double, std::vector<double>>> rows;
    std::vector<double> channels;
    double t = 0;
    while (ReadRow(t, channels, refused)) rows.emplace_back(t, channels);
    std::fclose(m_file);
    m_file = nullptr;
    m_reader.reset();
    // The sort is stable, so rows with the same time keep their order in the file.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [time, values] : rows) Append(time, values);
    return 1;
}

bool CAuxStorage::ReadRow(double& t, std::vector<double>& channels, RefusedLines& refused) {
    if (!m_file) return false;
    if (!m_reader) m_reader = std::make_unique<TextLineReader>(m_file);
    TextRecord record(refused);
    while (NextTextLine(*m_reader, record)) {
        const std::string& text = record.Text();
        ++m_lineNumber;
        if (!m_prefix.empty() && text.compare(0, m_prefix.size(), m_prefix) != 0) {
            record.NotARecord("a line of another prefix");
            continue;
        }
        // Checked before the text is used as a C string, where a NUL byte would hide the rest of
        // the line.
        const std::string damage = ControlByteFault(text);
        if (!damage.empty()) {
            record.Refuse(damage);
            continue;
        }
        const char* line = text.c_str();
        bool stampRefused = false;
        std::string fault;
        if (!FindStampTime(line, t, false, &stampRefused, &fault)) {
            // A line without a time stamp is refused too, unless the stamp reader said why.
            if (stampRefused) record.Refuse(fault);
            continue;
        }
        // A chosen number the row lacks, or that is not one, refuses the row: it would give
        // the channel a value that is not the row's to interpolate through.
        const TextNumbers numbers = ScanTextNumbers(line, m_widest);
        // The buffer is reused from row to row: a row refused halfway leaves some slots changed,
        // which does no harm because true is returned only after every slot is set.
        channels.resize(m_columns.size());
        std::string notNumber;
        for (std::size_t k = 0; k < m_columns.size(); ++k) {
            const std::size_t column = std::size_t(m_columns[k]);
            const std::optional<double> value = numbers.At(column);
            if (!value) {
                notNumber = numbers.Fault(column, m_names[k].empty()
                                                      ? "number " + std::to_string(column + 1)
                                                      : m_names[k]);
                break;
            }
            double v = *value;
            if (m_angle) {
                while (v < 0) v += 360;
                while (v > 360) v -= 360;
            }
            channels[k] = v;
        }
        if (!notNumber.empty()) {
            record.Refuse(notNumber);
            continue;
        }
        record.Keep();
        return true;
    }
    return false;
}

void CAuxStorage::Append(double t, const std::vector<double>& channels) {
    // Entry i of m_time belongs to entry i of each m_values[k]; Open must have sized m_values to
    // the column count first.
    m_time.push_back(t);
    for (std::size_t k = 0; k < channels.size(); ++k) m_values[k].push_back(channels[k]);
}

}  // namespace tarvex
