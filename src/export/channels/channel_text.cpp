#include "export/channels/channel_text.h"

#include <cstdarg>
#include <sstream>

#include "model/containers/position_array.h"
#include "model/document/survey_doc.h"
#include "platform/message_box.h"

namespace tarvex {

void Appendf(std::string& out, const char* format, ...) {
    char small[256];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (n < 0) {
        va_end(again);
        return;
    }
    if (static_cast<std::size_t>(n) < sizeof small) {
        out.append(small, static_cast<std::size_t>(n));
    } else {
        std::string big(static_cast<std::size_t>(n) + 1, '\0');
        std::vsnprintf(big.data(), big.size(), format, again);
        out.append(big.data(), static_cast<std::size_t>(n));
    }
    va_end(again);
}

int IsChannelExported(const SurveyDoc& doc, int channel) {
    return channel >= 0 && channel < static_cast<int>(doc.m_aChannelExport.size())
               ? doc.m_aChannelExport[static_cast<std::size_t>(channel)]
               : 0;
}

int& ChannelExportFlag(SurveyDoc& doc, int channel) {
    if (static_cast<int>(doc.m_aChannelExport.size()) <= channel)
        doc.m_aChannelExport.resize(static_cast<std::size_t>(channel) + 1, 0);
    return doc.m_aChannelExport[static_cast<std::size_t>(channel)];
}

int SelectedSensorCount(const SurveyDoc& doc) {
    int n = 0;
    for (const TAdditionalShift& s : doc.m_aAdditionalShifts) n += s.m_bSelected ? 1 : 0;
    return n;
}

int WriteChannelHeader(const SurveyDoc& doc, int format, std::FILE* out,
                       const std::vector<std::string>& names) {
    if (format == kFormatKvr) return 1;
    const int count = static_cast<int>(names.size());
    if (doc.m_bCoordinatePairs) {
        const int sensors = SelectedSensorCount(doc);
        if ((sensors > 0 ? sensors : 1) + 2 != count) {
            ShowMessage("Number of coordinate pairs should correspond to \n the number of sensors "
                        "selected for export. Please change your selection.",
                        MsgIcon::Stop);
            return 0;
        }
        std::fputs("X                  Y              Data\n", out);
        return 1;
    }
    std::string line;
    if (doc.m_bFlaggedOnly) line += "FLAG ";
    const bool geosoft = format == kFormatGeosoft;
    // Without a chosen sensor the rows hold one antenna position: name the columns plainly
    // then too, so the header keeps the rows' column count.
    const bool plain = !doc.m_pPositionArray || doc.m_pPositionArray->m_nOffsetMode != 0 ||
                       SelectedSensorCount(doc) == 0;
    bool named = false;
    if (plain) {
        for (int i = 0; i < count; ++i) {
            Appendf(line, i == 0 && geosoft ? "/%11s " : "%12s ", names[i].c_str());
            named = true;
        }
    } else {
        bool first = true;
        for (const TAdditionalShift& s : doc.m_aAdditionalShifts) {
            if (!s.m_bSelected) continue;
            if (first && geosoft) line += "/ ";
            first = false;
            Appendf(line, "%10s_X %10s_Y ", s.m_szName, s.m_szName);
            named = true;
        }
        for (int i = 2; i < count; ++i) {
            Appendf(line, "%12s ", names[i].c_str());
            named = true;
        }
    }
    if (!named) return 0;
    if (doc.m_nSerialExportMode == 1) line += " RAW_SERIAL_DATA";
    line += "\r\n";
    std::fputs(line.c_str(), out);
    return 1;
}

int WriteNameHeader(int format, std::FILE* out, const std::vector<std::string>& names) {
    if (names.empty()) return 0;
    std::string line;
    Appendf(line, format == kFormatGeosoft ? "/%11s" : "%12s", names[0].c_str());
    for (std::size_t i = 1; i < names.size(); ++i)
        Appendf(line, names[i].size() < 12 ? "%12s" : " %s", names[i].c_str());
    line += "\r\n";
    std::fputs(line.c_str(), out);
    return 1;
}

void WriteCoordinatePairLines(std::FILE* out, int sensors, const std::string& row) {
    std::istringstream words(row);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    for (int j = 0; j < sensors; ++j) {
        const std::size_t x = 2 * static_cast<std::size_t>(j), v = 2 * static_cast<std::size_t>(sensors) + j;
        if (v >= w.size()) break;
        std::fprintf(out, "%s %s %s\n", w[x].c_str(), w[x + 1].c_str(), w[v].c_str());
    }
}

}  // namespace tarvex
