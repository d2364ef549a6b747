#include "positioning/gps_interpolation/formatted_interpolator.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "platform/scan_numbers.h"
#include "positioning/gps_interpolation/fixed_text.h"

namespace tarvex {
namespace {

// The n-th (0-based) blank-separated token of the position text.
std::string Token(const std::string& text, int n) {
    std::istringstream tokens(text);
    std::string token;
    for (int i = 0; i <= n; ++i)
        if (!(tokens >> token)) return {};
    return token;
}

// The blank-separated token starting five characters before `mark` (at the text's start
// when the mark is nearer to it).
std::string TokenBefore(const char* text, const char* mark) {
    const char* start = mark - 5 < text ? text : mark - 5;
    std::size_t n = 0;
    while (start[n] && start[n] != ' ' && start[n] != '\t' && start[n] != '\r' && start[n] != '\n')
        ++n;
    return std::string(start, n);
}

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

bool CFormattedInterpolator::WriteSurferHeader(int k) {
    std::string text = m_header.substr(0, m_header.find("DATA")) + " ";
    for (int i = 1; i <= k; ++i) text += "DATA_" + std::to_string(i) + " ";
    text += "DATE TIME\r\n";
    m_dData.assign(std::size_t(k), 0.0);
    m_headerPending = false;
    m_header.clear();
    return Write(text);
}

bool CFormattedInterpolator::WriteLineMarker(int line) {
    m_nCurrentLine = line;
    return Write("LINE " + std::to_string(line) + "\r\n");
}

bool CFormattedInterpolator::WriteSurferRecord(const std::string& position, const char* record) {
    std::string text = position + " ";
    const int count = static_cast<int>(m_dData.size());
    if (count > 0) ScanNumbers(record, m_dData.data(), count, false);
    for (double v : m_dData) {
        AppendFixed(text, v, m_nDigits);
        text += ' ';
    }
    const char* slash = std::strrchr(record, '/');
    const char* colon = std::strrchr(record, ':');
    if (slash && colon) text += TokenBefore(record, slash) + " " + TokenBefore(record, colon) + " ";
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
            const std::string text(record, std::size_t(length));
            const int line = std::atoi(Token(position, 5).c_str());
            if (m_headerPending) {
                // The record's date and time give six of its numbers; the rest are data.
                const int k = ScanNumbers(text.c_str(), nullptr, 1000, true) - 6;
                if (k < 0) {
                    Fail("CFormattedInterpolator: Error allocation m_dData");
                    return 0;
                }
                const bool ok = (m_nFormat == kSurfer || Write("/ ", 2)) && WriteSurferHeader(k) &&
                                (m_nFormat == kSurfer || WriteLineMarker(line));
                if (!ok) {
                    Fail("Error writing surfer header string");
                    return 0;
                }
            } else if (m_nFormat == kGeosoft && line != m_nCurrentLine && !WriteLineMarker(line)) {
                Fail("Error writing surfer header string");
                return 0;
            }
            return WriteSurferRecord(position, text.c_str()) ? 1 : 0;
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
