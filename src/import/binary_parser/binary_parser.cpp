/*
 * Turns binary records of a fixed layout into numbers or text, one value for each channel, and
 * writes and reads that layout as comma-separated settings. ParseRecord tests the length and
 * checksum on the caller's bytes, copies them into a zero-padded buffer the parser owns, and has
 * each channel decode its field from that copy. A channel gathers its bytes in a scratch area,
 * converts them by type, then applies scale and bias. The record length has to be set before
 * SetCheckSumFunc, which takes the checksum range from it.
 */
#include "import/binary_parser/binary_parser.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>
#include <string_view>

#include "model/numeric/trunc_to_int.h"
#include "platform/refused_lines.h"

namespace tarvex {
namespace {

struct FieldType {
    const char* name;
    int size;
};

// The type code is the index, and the settings store that code, so the order must not change. The
// last entry has no name but has a size, so its code still counts as known.
constexpr FieldType kTypes[] = {
    {"short (2 bytes)", 2},        {"unsigned short (2 bytes)", 2}, {"int (4 bytes)", 4},
    {"unsigned int (4 bytes)", 4}, {"float (4 bytes)", 4},          {"double (8 bytes)", 8},
    {"char (1 byte)", 1},          {"unsigned char (1 byte)", 1},   {"", 8},
};
constexpr int kKnownTypes = static_cast<int>(std::size(kTypes));

// Only a big-endian field may be wider than its type; past this many bytes it decodes to 0.0.
constexpr int kScratchSize = 32;
// A channel may reach this far past the record's data; those bytes read as 0.
constexpr int kPastRecord = 4;
constexpr std::size_t kLineLimit = 999;  // characters of a settings line that count

// The scratch area holds the value least significant byte first, whatever the machine.
std::uint64_t LittleEndian(const std::uint8_t* bytes, int size) {
    std::uint64_t v = 0;
    // From the top byte down: 34 12 gives 0x12, then 0x1234.
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | bytes[i];
    return v;
}

// Narrowing to the type's own width before widening to double gives a negative number its sign: FE
// FF is 65534 as an unsigned short and -2 as a short.
double DecodeType(int type, const std::uint8_t* scratch) {
    switch (type) {
        case kFieldShort:
            return static_cast<std::int16_t>(LittleEndian(scratch, 2));
        case kFieldUnsignedShort:
            return static_cast<std::uint16_t>(LittleEndian(scratch, 2));
        case kFieldInt:
        case kFieldInt64Legacy:
            return static_cast<std::int32_t>(LittleEndian(scratch, 4));
        case kFieldUnsignedInt:
            return static_cast<std::uint32_t>(LittleEndian(scratch, 4));
        case kFieldFloat: {
            const std::uint32_t bits = static_cast<std::uint32_t>(LittleEndian(scratch, 4));
            float f;
            // The bits are copied because a cast would convert the integer's value instead.
            std::memcpy(&f, &bits, sizeof f);
            return f;
        }
        case kFieldDouble: {
            const std::uint64_t bits = LittleEndian(scratch, 8);
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return d;
        }
        case kFieldChar:
            return static_cast<std::int8_t>(scratch[0]);
        case kFieldUnsignedChar:
            return scratch[0];
    }
    return 0.0;
}

// One line of the settings text, its line end removed, at most kLineLimit characters.
bool ReadLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kLineLimit) line.resize(kLineLimit);
    return true;
}

// Takes the number the text starts with and ignores the rest, so "12 ;buffer size" gives 12. Text
// with no leading number gives 0; one too large is held at the limit of int.
int LeadingInt(const std::string& text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

double LeadingReal(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// Decimals and stop are read as reals and truncated.
int TruncatedReal(const std::string& text) {
    const double v = LeadingReal(text);
    // strtod also accepts "inf" and "nan", which have no whole number.
    return std::isfinite(v) ? TruncToInt(v) : 0;
}

constexpr const char* kSettingsEndEarly = "the settings end early";

// Notes the `count` channel lines from line `first` on that the reading leaves out; only the
// first one noted keeps its text and reason.
void NoteUnreadChannels(RefusedLines& refused, long first, int count, std::string_view text,
                        const char* reason) {
    if (count <= 0) return;
    refused.Note(first, text, reason);
    for (int i = 1; i < count; ++i) refused.Note(first + i, {});
}

// Empty fields are kept, so a column keeps its index: "a,,b" gives three fields, and an empty line
// gives one.
std::vector<std::string> SplitAtCommas(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = line.find(',', from);
        // With no comma left the count is at least the length of the rest, and substr stops at the
        // end.
        fields.push_back(line.substr(from, comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return fields;
}

}  // namespace

const char* BinaryFieldTypeName(int type) {
    return type >= 0 && type < kKnownTypes ? kTypes[type].name : "";
}

// Size 0 marks a code outside the table; IsUsable and Decode both test for it.
int BinaryFieldTypeSize(int type) {
    return type >= 0 && type < kKnownTypes ? kTypes[type].size : 0;
}

const char* BinaryChecksumName(int function) {
    switch (function) {
        case kNoChecksum:
            return "No checksum";
        case kChecksum3DMGX1:
            return "3DM-GX1 (16 bit)";
    }
    return "";
}

// Checks the bytes from start up to but not including stop. The last two hold the sum, high byte
// first: the first byte plus the big-endian 16-bit words after it, wrapping at 65536. For 0E 00 01
// 00 02 00 11 with stop 7, n is 6, the words at offsets 1 and 3 are added, and 0E + 1 + 2 gives
// 11, a match.
int Check3DMGX1Record(const std::uint8_t* record, int start, int stop) {
    if (!record || start < 0 || stop - 2 < start) return 0;
    const int n = stop - start - 1;
    std::uint16_t sum = 0xFFFF;
    if (n >= 4) {
        sum = record[start];
        for (int offset = 1; offset < n - 2; offset += 2)
            sum = static_cast<std::uint16_t>(
                sum + ((record[start + offset] << 8) | record[start + offset + 1]));
    }
    return (sum & 0xFF) == record[stop - 1] && (sum >> 8) == record[stop - 2];
}

CBinaryParserChannel::CBinaryParserChannel(CBinaryParser* parser, const BinaryChannelInfo& info)
    : m_strName(info.name),
      m_pParser(parser),
      m_nStart(info.start),
      m_nStop(info.stop),
      m_nSize(BinaryFieldTypeSize(info.type)),
      m_bBigEndian(info.bigEndian),
      m_dScale(info.scale),
      m_dBias(info.bias),
      m_nDecimals(info.decimals),
      m_nType(info.type) {}

bool CBinaryParserChannel::IsUsable() const {
    if (m_nSize == 0) return false;
    // The stop is the offset of the last byte, itself included: start 4 and stop 7 make 4 bytes. A
    // stop of -1 means the type's own size. Computed in long long, since the difference of two
    // ints can overflow.
    const long long length =
        m_nStop == -1 ? m_nSize : static_cast<long long>(m_nStop) - m_nStart + 1;
    // A little-endian field wider than its type would start before the scratch area.
    return m_bBigEndian || length <= m_nSize;
}

double CBinaryParserChannel::Decode(int dataLength) const {
    const long long length =
        m_nStop == -1 ? m_nSize : static_cast<long long>(m_nStop) - m_nStart + 1;
    if (length > kScratchSize) return 0.0;
    const std::uint8_t* record = m_pParser ? m_pParser->Record() : nullptr;
    if (!record || dataLength < 0 || m_nSize == 0 || m_nType < 0 || m_nType >= kKnownTypes)
        return 0.0;
    // SetRecord pads its copy by kPastRecord, so reads stay inside it as long as dataLength is not
    // more than SetRecord was given. With 10 bytes, a double at 6 ends at 14 and is read; at 7 it
    // would end at 15 and gives 0.0.
    if (m_nStart < 0 || m_nStart + length > static_cast<long long>(dataLength) + kPastRecord)
        return 0.0;
    std::uint8_t scratch[kScratchSize] = {};
    const std::uint8_t* field = record + m_nStart;
    // A stop before the start copies nothing, so a zero is scaled and biased.
    const int n = static_cast<int>(std::max(length, 0LL));
    if (m_bBigEndian) {
        // The last byte lands lowest. A field shorter than its type fills the low bytes without
        // extending the sign: FF FE as an int is 65534.
        for (int i = 0; i < n; ++i) scratch[i] = field[n - 1 - i];
    } else if (n <= m_nSize) {
        // A shorter field goes to the top of the type and the low bytes stay 0: 01 02 03 as an int
        // becomes 00 01 02 03, or 0x03020100.
        std::memcpy(scratch + (m_nSize - n), field, n);
    }
    return DecodeType(m_nType, scratch) * m_dScale + m_dBias;
}

std::string CBinaryParserChannel::Format(double value) const {
    // Limited for printing only; Info still returns the decimals as they were given.
    const int decimals = std::clamp(m_nDecimals, 0, kMostChannelDecimals);
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

BinaryChannelInfo CBinaryParserChannel::Info() const {
    return {m_strName, m_nStart, m_nType, m_bBigEndian, m_dScale, m_dBias, m_nDecimals, m_nStop};
}

// The arguments come in a different order from BinaryChannelInfo's fields, and several are ints,
// so a swap would still compile. The channel reads records through its pointer to this parser,
// which must therefore stay at its address.
int CBinaryParser::AddChannel(const std::string& name, int type, int bigEndian, int start,
                              double scale, double bias, int decimals, int stop) {
    auto channel = std::make_unique<CBinaryParserChannel>(
        this, BinaryChannelInfo{name, start, type, bigEndian, scale, bias, decimals, stop});
    if (!channel->IsUsable()) return 0;
    m_aChannels.push_back(std::move(channel));
    return 1;
}

void CBinaryParser::Clear() {
    m_aChannels.clear();
    SetRecord(nullptr, 0);
    m_nRecordLength = 0;
    m_nCheckStart = 0;
    m_nCheckStop = 0;
    m_nCheckFunc = 0;
    m_pfnCheck = nullptr;
}

// An unknown code changes nothing. The range is fixed from the record length at this moment and
// does not follow later changes to it.
int CBinaryParser::SetCheckSumFunc(int function) {
    switch (function) {
        case kNoChecksum:
            m_pfnCheck = nullptr;
            m_nCheckFunc = kNoChecksum;
            return 0;
        case kChecksum3DMGX1:
            m_pfnCheck = Check3DMGX1Record;
            m_nCheckFunc = kChecksum3DMGX1;
            m_nCheckStart = 0;
            m_nCheckStop = m_nRecordLength;
            return m_nRecordLength;
    }
    return 0;
}

int CBinaryParser::CheckRecord(const std::uint8_t* record) const {
    if (!m_pfnCheck) return 1;
    // The checksummed range must lie within the record.
    if (m_nCheckStart < 0 || m_nCheckStop > m_nRecordLength) return 0;
    return m_pfnCheck(record, m_nCheckStart, m_nCheckStop);
}

// The caller's bytes may go once this returns. After a null record or negative length, Decode
// gives 0.0.
void CBinaryParser::SetRecord(const std::uint8_t* record, int dataLength) {
    if (!record || dataLength < 0) {
        m_pRecord = nullptr;
        return;
    }
    m_padded.assign(static_cast<std::size_t>(dataLength) + kPastRecord, 0);
    std::memcpy(m_padded.data(), record, static_cast<std::size_t>(dataLength));
    m_pRecord = m_padded.data();
}

// The values are emptied first, so a refused record leaves no old numbers behind. Data longer than
// the record length is accepted, and fields may lie in the extra bytes.
bool CBinaryParser::ParseRecord(const std::uint8_t* record, int dataLength,
                                std::vector<double>& values) {
    values.clear();
    if (!record || dataLength < m_nRecordLength || !CheckRecord(record)) return false;
    SetRecord(record, dataLength);
    values.reserve(m_aChannels.size());
    for (const auto& channel : m_aChannels) values.push_back(channel->Decode(dataLength));
    return true;
}

// The array needs room for the smaller of count and the channel count; a refused record leaves it
// untouched.
int CBinaryParser::ParseRecordToText(const std::uint8_t* record, int dataLength, std::string* texts,
                                     int count) {
    std::vector<double> values;
    if (!ParseRecord(record, dataLength, values)) return 0;
    const int n = std::min(ChannelCount(), count);
    for (int i = 0; i < n; ++i) texts[i] = m_aChannels[i]->Format(values[i]);
    return 1;
}

int CBinaryParser::WriteSettings(std::ostream& out) const {
    char line[1200];
    out << "#Binary Parser\n";
    std::snprintf(line, sizeof line,
                  "%d ;buffer size\n%d ;check sum func\n%d ;check sum start\n"
                  "%d ;check sum stop\n%d ;total channels\n",
                  m_nRecordLength, m_nCheckFunc, m_nCheckStart, m_nCheckStop, ChannelCount());
    // ReadSettings finds the columns by position, f[0] to f[7], so both must change together.
    out << line << "Name,Start,Big Endian,Scale,Bias,Conv. type,Decimals,Stop\n";
    for (const auto& channel : m_aChannels) {
        const BinaryChannelInfo c = channel->Info();
        std::snprintf(line, sizeof line, "%.999s,%d,%d,%g,%g,%d,%d,%d\n", c.name.c_str(), c.start,
                      c.bigEndian, c.scale, c.bias, c.type, c.decimals, c.stop);
        out << line;
    }
    return 1;
}

// Returns 1 however the reading ends; channels left out show only in refused.
int CBinaryParser::ReadSettings(std::istream& in, RefusedLines& refused, long firstLine) {
    Clear();
    std::string line;
    if (!ReadLine(in, line)) return 1;  // the "#Binary Parser" header
    int* const header[] = {&m_nRecordLength, &m_nCheckFunc, &m_nCheckStart, &m_nCheckStop};
    for (int* value : header) {
        if (!ReadLine(in, line)) return 1;
        *value = LeadingInt(line);
    }
    if (!ReadLine(in, line)) return 1;
    const int channels = std::max(LeadingInt(line), 0);
    const long titlesLine = firstLine + 6;
    if (!ReadLine(in, line)) {  // the column titles
        NoteUnreadChannels(refused, titlesLine + 1, channels, "", kSettingsEndEarly);
        return 1;
    }
    for (int i = 0; i < channels; ++i) {
        const long number = titlesLine + 1 + i;
        if (!ReadLine(in, line)) {
            NoteUnreadChannels(refused, number, channels - i, "", kSettingsEndEarly);
            break;
        }
        const std::vector<std::string> f = SplitAtCommas(line);
        if (f.size() < 8) {
            // The reading ends here: the channels this line and the rest describe are lost.
            NoteUnreadChannels(refused, number, channels - i, line,
                               "it has fewer than the 8 fields of a channel; the settings end "
                               "there");
            break;
        }
        // An unusable channel is left out; the lines after it still count.
        if (!AddChannel(f[0], LeadingInt(f[5]), LeadingInt(f[2]), LeadingInt(f[1]),
                        LeadingReal(f[3]), LeadingReal(f[4]), TruncatedReal(f[6]),
                        TruncatedReal(f[7])))
            refused.Note(number, line, "its conversion type or field size cannot be used");
    }
    return 1;
}

}  // namespace tarvex
