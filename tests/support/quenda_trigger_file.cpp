/*
 * Makes matching test input for the binary import: trigger records as raw bytes, a parser for a
 * four-byte record of two channels, and records in that layout. The length 4 stands in both the
 * parser and the file header, and has to agree with the bytes TwoChannelRecord returns.
 */
#include "support/quenda_trigger_file.h"

#include "import/binary_parser/binary_parser.h"
#include "import/quenda_binary/quenda_parser_file.h"

namespace tarvex::test {
namespace {

// Longer text is cut and shorter text filled with zero bytes, which keeps later fields at fixed
// offsets.
void AppendText(std::string& out, const std::string& text, std::size_t size) {
    std::string field = text.substr(0, size);
    field.resize(size, '\0');
    out += field;
}

}  // namespace

std::string TriggerFile(const std::vector<TriggerRecord>& records) {
    std::string out;
    for (const TriggerRecord& r : records) {
        out.append(r.device.begin(), r.device.end());
        const auto ms = static_cast<std::uint32_t>(r.milliseconds);
        // Lowest byte first: 1000 is written as E8 03 00 00.
        for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((ms >> shift) & 0xFF);
        out += '\0';
        AppendText(out, r.date, 9);
        AppendText(out, r.time, 12);
    }
    return out;
}

void SetTwoChannelParser(CBinaryParser& parser) {
    parser.Clear();
    parser.m_nRecordLength = 4;
    parser.AddChannel("Field", kFieldShort, 1, 0, 1.0, 0.0, 0, -1);
    parser.AddChannel("Temp", kFieldUnsignedShort, 0, 2, 0.01, 0.0, 2, -1);
}

bool WriteTwoChannelParserFile(const std::string& path) {
    CBinaryParser parser;
    SetTwoChannelParser(parser);
    QuendaParserHeader header;
    header.m_nRecordLength = 4;
    return WriteQuendaParserFile(path, header, parser);
}

// The field goes high byte first, the temperature low byte first: -2 and 2150 give FF FE 66 08.
std::vector<std::uint8_t> TwoChannelRecord(std::int16_t field, std::uint16_t tempHundredths) {
    const auto f = static_cast<std::uint16_t>(field);
    return {static_cast<std::uint8_t>(f >> 8), static_cast<std::uint8_t>(f & 0xFF),
            static_cast<std::uint8_t>(tempHundredths & 0xFF),
            static_cast<std::uint8_t>(tempHundredths >> 8)};
}

}  // namespace tarvex::test
