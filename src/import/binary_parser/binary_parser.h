// A configurable reader of fixed-length binary records: each channel is a byte range of the
// record read as one of eight numeric types, in either byte order, then scaled, biased and
// printed with its own number of decimals. A record may be guarded by a 16-bit checksum.
// The set-up is kept as a small "#Binary Parser" text block that a converter embeds in its
// own parser file after its own header lines.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace tarvex {

class CBinaryParser;
class RefusedLines;

// Field types; the number is what the settings text stores.
enum BinaryFieldType : int {
    kFieldShort = 0,
    kFieldUnsignedShort = 1,
    kFieldInt = 2,
    kFieldUnsignedInt = 3,
    kFieldFloat = 4,
    kFieldDouble = 5,
    kFieldChar = 6,
    kFieldUnsignedChar = 7,
    // Accepted for set-ups that carry it: 8 bytes wide, its first four bytes read as a
    // signed 32-bit integer. It has no name in the dialog.
    kFieldInt64Legacy = 8,
};

// The dialog's name of a type ("" for type 8 and numbers outside the table).
const char* BinaryFieldTypeName(int type);
// Bytes of a type, 0 for a number outside the table.
int BinaryFieldTypeSize(int type);
constexpr int kBinaryFieldTypeCount = 8;  // the named types 0-7
// The longest record a set-up describes, in bytes; a field starts within it.
constexpr int kMostRecordBytes = 1000000;
// The most decimals a channel's text is printed with.
constexpr int kMostChannelDecimals = 30;

// Checksum function numbers.
enum : int {
    kNoChecksum = 0,
    kChecksum3DMGX1 = 1,  // "3DM-GX1 (16 bit)"
};
const char* BinaryChecksumName(int function);

// The 16-bit checksum of the 3DM-GX1 inertial sensor's records over bytes start..stop-1,
// whose last two bytes hold the sum (high byte first): 1 when the record passes.
int Check3DMGX1Record(const std::uint8_t* record, int start, int stop);

struct BinaryChannelInfo {
    std::string name;
    int start = 0;
    int type = 0;
    int bigEndian = 0;
    double scale = 1.0;
    double bias = 0.0;
    int decimals = 3;
    int stop = -1;
};

class CBinaryParserChannel {
public:
    // Size and decoder come from the type; a type outside the table leaves the size 0.
    CBinaryParserChannel(CBinaryParser* parser, const BinaryChannelInfo& info);

    // The channel's value in the parser's current record of `dataLength` bytes; 0 when the
    // field lies outside the record (it may reach four bytes past it: those bytes read 0).
    double Decode(int dataLength) const;
    // The value printed with the channel's decimals.
    std::string Format(double value) const;
    BinaryChannelInfo Info() const;

    // True when the channel can be read: a known type, and a little-endian field no wider
    // than its type (its bytes fill the type's high-order end).
    bool IsUsable() const;

private:
    std::string m_strName;
    CBinaryParser* m_pParser;
    int m_nStart;
    int m_nStop;  // last byte of the field, -1: the field is exactly the type's size
    int m_nSize;
    int m_bBigEndian;
    double m_dScale;
    double m_dBias;
    int m_nDecimals;
    int m_nType;
};

class CBinaryParser {
public:
    CBinaryParser() = default;
    ~CBinaryParser() { Clear(); }
    CBinaryParser(const CBinaryParser&) = delete;
    CBinaryParser& operator=(const CBinaryParser&) = delete;

    // Appends a channel; 0 (nothing added) for an unknown type or a little-endian field
    // wider than its type.
    int AddChannel(const std::string& name, int type, int bigEndian, int start, double scale,
                   double bias, int decimals, int stop);
    // No channels, record length, checksum range and function 0, no checksum test.
    void Clear();
    // 0: no test (returns 0). 1: the 3DM-GX1 test over the whole record (returns the record
    // length). Other numbers change nothing and return 0.
    int SetCheckSumFunc(int function);
    // 1 when there is no test or the record (of at least the record length) passes.
    int CheckRecord(const std::uint8_t* record) const;
    // 0 when the data are shorter than a record or fail the checksum; else texts[i] = the
    // value of channel i for i below both the channel count and `count`, and 1.
    int ParseRecordToText(const std::uint8_t* record, int dataLength, std::string* texts,
                          int count);
    // Each channel's value (scaled and biased) of one record; false as ParseRecordToText.
    bool ParseRecord(const std::uint8_t* record, int dataLength, std::vector<double>& values);

    // The settings text, lines ending LF; the reader starts at the block's first line and
    // takes CR LF as well. It keeps the channels up to a line of fewer than 8 fields and
    // skips an unusable channel; each channel line so left out (those after a short line and
    // those missing at the end too) is noted in `refused`, the tally of the file read,
    // numbered from `firstLine`, the block's first line in its file.
    int WriteSettings(std::ostream& out) const;
    int ReadSettings(std::istream& in, RefusedLines& refused, long firstLine = 1);

    int ChannelCount() const { return static_cast<int>(m_aChannels.size()); }
    BinaryChannelInfo GetChannelInfo(int channel) const { return m_aChannels.at(channel)->Info(); }

    int m_nRecordLength = 0;  // bytes per record ("buffer size")
    int m_nCheckStart = 0;    // first byte of the checksummed range
    int m_nCheckStop = 0;     // one past it, the two checksum bytes included
    int m_nCheckFunc = 0;

    // The record being parsed, zero-padded by four bytes, as the channels read it.
    const std::uint8_t* Record() const { return m_pRecord; }
    // Takes a copy of the record for Decode; null clears it.
    void SetRecord(const std::uint8_t* record, int dataLength);

private:
    const std::uint8_t* m_pRecord = nullptr;
    std::vector<std::uint8_t> m_padded;
    std::vector<std::unique_ptr<CBinaryParserChannel>> m_aChannels;
    int (*m_pfnCheck)(const std::uint8_t*, int, int) = nullptr;
};

}  // namespace tarvex
