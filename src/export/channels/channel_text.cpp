/*
 * Builds the text parts of an export: the header line, the switches and counts that decide its
 * columns, and the splitting of a row into coordinate-pair lines. The settings are read from the
 * document on each call, so changing a switch or a sensor selection between the header and the
 * rows would put them out of step. Header text is gathered in a string through Appendf and goes to
 * the file in one piece, which lets WriteChannelHeader still return 0 with nothing written when no
 * column gets a name.
 */
#include "export/channels/channel_text.h"

#include <cstdarg>
#include <sstream>

#include "export/channels/sensor_track.h"
#include "model/containers/position_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "platform/message_box.h"

namespace tarvex {

void Appendf(std::string& out, const char* format, ...) {
    char small[256];
    va_list args;
    va_start(args, format);
    // The first vsnprintf uses up args, so the second pass for long text needs its own copy, taken
    // beforehand.
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (n < 0) {
        va_end(again);
        return;
    }
    // n leaves out the terminating zero: 255 characters still fit in small, while 256 take the
    // second pass with a 257-byte buffer.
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

// With 3 switches, asking for channel 5 grows the list to 6, the new ones off. The channel must
// not be negative, and a later call that grows the list can invalidate the returned reference.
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

int CoordinateChannels(const SurveyDoc& doc) { return doc.m_bTwoCoordinateChannels ? 2 : 5; }

bool RowsCarryHeight(const SurveyDoc& doc) { return doc.m_bKvrDatabase && !IsPlanarTrack(doc); }

// KVR databases take the X and Y switches from the grid and count 0 without one; other documents
// use the switches of channels 0 and 1.
int CoordinateColumns(const SurveyDoc& doc) {
    const TChannelExportSettings* s = doc.m_pGrid ? &doc.m_pGrid->m_channelExport : nullptr;
    if (doc.m_bKvrDatabase) return s ? (s->m_bExportX != 0) + (s->m_bExportY != 0) : 0;
    return (IsChannelExported(doc, 0) != 0) + (IsChannelExported(doc, 1) != 0);
}

int WriteChannelHeader(const SurveyDoc& doc, int format, std::FILE* out,
                       const std::vector<std::string>& names) {
    if (format == kFormatKvr) return 1;
    const int count = static_cast<int>(names.size());
    if (doc.m_bCoordinatePairs) {
        const int sensors = SelectedSensorCount(doc);
        // The names must be X, Y and one value per sensor, and no selection counts as one sensor:
        // 0 or 1 selected needs 3 names, 4 selected need 6.
        if ((sensors > 0 ? sensors : 1) + 2 != count) {
            ShowMessage(
                "Number of coordinate pairs should correspond to \n the number of sensors "
                "selected for export. Please change your selection.",
                MsgIcon::Stop);
            return 0;
        }
        std::fputs("X                  Y              Data\n", out);
        return 1;
    }
    std::string line;
    if (doc.m_bFlaggedOnly) line += "FLAG ";
    const char prefix = ExportFormatOrText(format).layout.headerPrefix;
    // The rows hold one coordinate pair per chosen sensor whether or not the offsets move
    // them. A pair is named after its sensor only where that tells pairs apart or says the
    // offsets moved it; the single unmoved pair is the plain "X Y" that other programs'
    // importers look for. Longitude/latitude KVR rows follow each pair with its height.
    const int sensors = doc.m_pPositionArray ? SelectedSensorCount(doc) : 0;
    const bool plain = sensors == 0 || (sensors == 1 && doc.m_pPositionArray->m_nOffsetMode != 0);
    const bool height = RowsCarryHeight(doc);
    bool named = false;
    if (plain) {
        const int coordinates = CoordinateColumns(doc);
        int column = 0;
        auto name = [&](const char* text) {
            // The prefix takes one character of the first field, whose name then gets 11 instead
            // of 12, so the columns after it keep their places.
            if (column++ == 0 && prefix)
                Appendf(line, "%c%11s ", prefix, text);
            else
                Appendf(line, "%12s ", text);
        };
        // The height follows the last coordinate: after names[1] when both X and Y are written,
        // after names[0] for one, and ahead of all names when there are none.
        if (height && coordinates == 0) name("HEIGHT");
        for (int i = 0; i < count; ++i) {
            name(names[i].c_str());
            if (height && i + 1 == coordinates) name("HEIGHT");
        }
        named = column > 0;
    } else {
        bool first = true;
        for (const TAdditionalShift& s : doc.m_aAdditionalShifts) {
            if (!s.m_bSelected) continue;
            if (first && prefix) {
                line += prefix;
                line += ' ';
            }
            first = false;
            Appendf(line, "%10s_X %10s_Y ", s.m_szName, s.m_szName);
            if (height) Appendf(line, "%12s ", "HEIGHT");
            named = true;
        }
        // The first two names are skipped because the sensor pairs above stand in for X and Y.
        for (int i = 2; i < count; ++i) {
            Appendf(line, "%12s ", names[i].c_str());
            named = true;
        }
    }
    // Tested before the serial column is added, so that column or FLAG alone does not make a
    // header.
    if (!named) return 0;
    if (doc.m_nSerialExportMode == 1) line += " RAW_SERIAL_DATA";
    line += "\r\n";
    std::fputs(line.c_str(), out);
    return 1;
}

int WriteNameHeader(int format, std::FILE* out, const std::vector<std::string>& names) {
    if (names.empty()) return 0;
    std::string line;
    const char prefix = ExportFormatOrText(format).layout.headerPrefix;
    if (prefix)
        Appendf(line, "%c%11s", prefix, names[0].c_str());
    else
        Appendf(line, "%12s", names[0].c_str());
    // A name shorter than 12 gets at least one leading blank from the padding; a longer one would
    // run into its neighbour, so it gets an explicit space.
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
        // With 2 sensors the words are x0 y0 x1 y1 v0 v1, so sensor 1 takes words 2, 3 and 5. The
        // value has the highest index of the three, so checking it alone covers the pair, and a
        // short row ends the output early.
        const std::size_t x = 2 * static_cast<std::size_t>(j),
                          v = 2 * static_cast<std::size_t>(sensors) + j;
        if (v >= w.size()) break;
        std::fprintf(out, "%s %s %s\n", w[x].c_str(), w[x + 1].c_str(), w[v].c_str());
    }
}

}  // namespace tarvex
