#include "positioning/gps_interpolation/formatted_interpolator.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "platform/token_numbers.h"
#include "positioning/gps_interpolation/fixed_text.h"

namespace tarvex {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

// The n-th (0-based) blank-separated token of the position text.
std::string Token(const std::string& text, int n) {
    std::istringstream tokens(text);
    std::string token;
    for (int i = 0; i <= n; ++i)
        if (!(tokens >> token)) return {};
    return token;
}

// The blank-separated token of the record starting five characters before its last `mark`
// (at the record's start when the mark is nearer to it): where the record's stamp finds its
// date ('/') and its time (':'). Empty without the mark.
std::string_view StampWord(std::string_view record, char mark) {
    const std::size_t at = record.rfind(mark);
    if (at == std::string_view::npos) return {};
    const std::string_view from = record.substr(at < 5 ? 0 : at - 5);
    return from.substr(0, std::min(from.find_first_of(kBlanks), from.size()));
}

// The record's data fields: its blank-separated words other than the date and the time,
// which have columns of their own.
std::vector<std::string_view> DataFields(std::string_view record) {
    const char* date = StampWord(record, '/').data();
    const char* time = StampWord(record, ':').data();
    std::vector<std::string_view> fields;
    for (const std::string_view word : BlankWords(record, kBlanks))
        if (word.data() != date && word.data() != time) fields.push_back(word);
    return fields;
}

std::string ColumnName(std::size_t index) { return "DATA_" + std::to_string(index + 1); }

}  // namespace

void CFormattedInterpolator::SetFormat(int format, int digits) {
    m_nFormat = format;
    m_nDigits = digits;
}

int CFormattedInterpolator::OnWriteHeader(const std::string& header, int binary) {
    m_nCurrentLine = -1;
    m_headerPending = false;
    switch (m_nFormat) {
        case kSurfer:
        case kGeosoft:
            m_header = header;
            m_headerPending = true;
            return 1;
        case kGr820Binary:
            return 1;
        default:
            return CLoadableInterpolator::OnWriteHeader(header, binary);
    }
}

bool CFormattedInterpolator::WriteSurferHeader(std::size_t k) {
    std::string text = m_header.substr(0, m_header.find("DATA")) + " ";
    for (std::size_t i = 0; i < k; ++i) text += ColumnName(i) + " ";
    text += "DATE TIME\r\n";
    m_dData.assign(k, 0.0);
    m_headerPending = false;
    m_header.clear();
    return Write(text);
}

bool CFormattedInterpolator::WriteLineMarker(int line) {
    m_nCurrentLine = line;
    return Write("LINE " + std::to_string(line) + "\r\n");
}

std::string CFormattedInterpolator::ReadDataValues(const std::vector<std::string_view>& fields) {
    // Each value has its column: a field that is not a number, or one too few or too many,
    // would move the values after it into other columns.
    if (fields.size() != m_dData.size())
        return "it has " + std::to_string(fields.size()) +
               " data values where the first record has " + std::to_string(m_dData.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::optional<double> value = FileNumber(fields[i]);
        if (!value) return NotNumberReason(ColumnName(i), fields[i]);
        m_dData[i] = *value;
    }
    return {};
}

bool CFormattedInterpolator::WriteSurferRecord(const std::string& position,
                                               std::string_view record) {
    std::string text = position + " ";
    for (double v : m_dData) {
        AppendFixed(text, v, m_nDigits);
        text += ' ';
    }
    const std::string_view date = StampWord(record, '/'), time = StampWord(record, ':');
    if (!date.empty() && !time.empty()) {
        text.append(date);
        text += ' ';
        text.append(time);
        text += ' ';
    }
    text += "\r\n";
    if (!Write(text)) {
        Fail("Error writing SURFER output");
        return false;
    }
    return true;
}

int CFormattedInterpolator::OnWriteRecord(const std::string& position, const char* record,
                                          int length, int binary) {
    switch (m_nFormat) {
        case kSurfer:
        case kGeosoft: {
            const std::string_view text(record, std::size_t(length));
            const std::vector<std::string_view> fields = DataFields(text);
            // The first record's values name the data columns.
            if (m_headerPending &&
                !((m_nFormat == kSurfer || Write("/ ", 2)) && WriteSurferHeader(fields.size()))) {
                Fail("Error writing surfer header string");
                return 0;
            }
            const std::string fault = ReadDataValues(fields);
            if (!fault.empty()) {
                // These formats have no form for a value that is not one.
                RefuseRecord(fault);
                return 1;
            }
            const int line = std::atoi(Token(position, 5).c_str());
            if (m_nFormat == kGeosoft && line != m_nCurrentLine && !WriteLineMarker(line)) {
                Fail("Error writing surfer header string");
                return 0;
            }
            return WriteSurferRecord(position, text) ? 1 : 0;
        }
        case kGr820Binary: {
            std::string columns;
            for (int i = 0; i < 6; ++i) columns += Token(position, i) + " ";
            if (!Write(columns) || !Write(record, std::size_t(length))) {
                Fail("Error write GR820 binary data into output file");
                return 0;
            }
            return 1;
        }
        default:
            return CLoadableInterpolator::OnWriteRecord(position, record, length, binary);
    }
}

}  // namespace tarvex
