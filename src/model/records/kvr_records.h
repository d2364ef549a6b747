// The 64-byte records of a KVR database, encoded and decoded byte by byte in little-endian
// order. Nothing here overlays a struct on the bytes: `long` is 64-bit on Linux and the
// compiler's padding is not the file's, so every field is placed explicitly.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace tarvex::kvr {

constexpr int kRecordSize = 64;
using RecordBytes = std::array<uint8_t, kRecordSize>;

// "No value" in a data record: float32 1e23 (bytes 16 68 A9 65). Compare as float32, never
// as double: the stored value widens to 9.9999998e22.
constexpr float kNoValue = 1e23f;
inline bool IsNoValue(float value) { return value == kNoValue; }

// First two bytes of the extra leading record of an old-format database.
constexpr uint8_t kOldFormatMark0 = 0xF7;
constexpr uint8_t kOldFormatMark1 = 0x40;
bool IsOldFormatFileHeader(const RecordBytes& bytes);

// Indices are 1-based record numbers counted from the first line header.
struct LineHeader {
    std::array<char, 8> lineText{};  // the line number as text, not terminated
    int32_t lagIndex = 0;
    int32_t lastDataIndex = 0;
    int32_t nextHeaderIndex = 0;
    int32_t headerIndex = 0;
    int32_t prevHeaderIndex = 0;

    // The last line of the file points at itself.
    bool IsLastLine() const { return nextHeaderIndex == headerIndex; }
    // Leading decimal integer of the 8 characters (blanks and a sign allowed), 0 if none.
    int LineNumber() const;
    // A corrupt header's indices can lie a whole int range apart: the count stops at its ends.
    int DataRecordCount() const {
        const int64_t count = int64_t{lastDataIndex} - lagIndex;
        return count > INT32_MAX   ? INT32_MAX
               : count < INT32_MIN ? INT32_MIN
                                   : static_cast<int>(count);
    }
};

enum class Filler : uint8_t { Blanks = 0x20, Zeros = 0x00 };

LineHeader DecodeLineHeader(const RecordBytes& bytes);
RecordBytes EncodeLineHeader(const LineHeader& header, Filler filler);

// A line's header and LAG record as a database held them: a line written back with its
// number and lag unchanged keeps the text and filler it was read with.
struct LineStartAsRead {
    RecordBytes header{};
    RecordBytes lag{};
};
// The header's record numbers laid over the bytes of one that was read: its line text and
// filler stay as read.
RecordBytes EncodeLineHeaderOver(const LineHeader& header, const RecordBytes& asRead);

// "LAG" followed, from byte 3, by the lag as text.
bool IsLagRecord(const RecordBytes& bytes);
// Leading decimal number of the text from byte 3 (C locale), 0 if none.
float DecodeLag(const RecordBytes& bytes);
// "LAG" + text from byte 3, the rest filled.
RecordBytes EncodeLagRecord(const std::string& textFromByte3, Filler filler);

enum DataField {
    kFiducial = 0,
    kXLocation,
    kYLocation,
    kTime,
    kXLocMid,
    kYLocMid,
    kHeading,
    kSpeed,
    kSlaveMag,
    kMasterMag,
    kSlvMagAdj,
    kReconstr,
    kVariation,
    kIntegral,
    kDerivative,
    kSpare,
    kDataFieldCount
};
using DataRecord = std::array<float, kDataFieldCount>;

// Inline: an open decodes every record of a database, from the kRecordSize bytes at `bytes`
// straight into where the record is kept.
inline void DecodeDataRecord(const uint8_t* bytes, DataRecord& into) {
    static_assert(sizeof into == kRecordSize);
    std::memcpy(into.data(), bytes, sizeof into);
    // The file's fields are little-endian float32s: on such a machine, the bytes as they lie.
    if constexpr (std::endian::native == std::endian::big)
        for (float& field : into)
            field = std::bit_cast<float>(__builtin_bswap32(std::bit_cast<uint32_t>(field)));
}
inline DataRecord DecodeDataRecord(const RecordBytes& bytes) {
    DataRecord r;
    DecodeDataRecord(bytes.data(), r);
    return r;
}
RecordBytes EncodeDataRecord(const DataRecord& record);

// The leading decimal number of a text, read in the C locale whatever the user's locale
// (0 when there is none), as the LAG texts and the column files hold them.
double LeadingNumber(const std::string& text);

// Channel names of the 16 fields, in field order.
const char* DataFieldName(int field);

// File offset of record number k (1-based).
inline int64_t RecordOffset(int64_t k, bool oldFormat) {
    return static_cast<int64_t>(kRecordSize) * (oldFormat ? k : k - 1);
}

}  // namespace tarvex::kvr
