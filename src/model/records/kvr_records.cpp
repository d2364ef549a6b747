/*
 * Translates between the raw 64-byte records and their decoded forms, placing integers at fixed
 * byte offsets with shifts, so the result does not depend on the machine's byte order. A new line
 * header is built by filling the record, laying in the text and then running the same step that
 * updates a header read from a file. Numbers held as text are parsed from terminated copies, since
 * the records carry no terminator.
 */
#include "model/records/kvr_records.h"

#include <locale.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace tarvex::kvr {

namespace {

int32_t GetInt32(const RecordBytes& b, int at) {
    // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or
    // more would shift into the sign bit.
    const uint32_t u = static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
                       static_cast<uint32_t>(b[at + 2]) << 16 |
                       static_cast<uint32_t>(b[at + 3]) << 24;
    return static_cast<int32_t>(u);
}

void PutInt32(RecordBytes& b, int at, int32_t value) {
    const uint32_t u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(u >> (8 * i));
}

void PutFloat32(RecordBytes& b, int at, float value) {
    PutInt32(b, at, static_cast<int32_t>(std::bit_cast<uint32_t>(value)));
}

// The number parsers of the lag and line texts must not follow the user's locale.
locale_t CLocale() {
    // Made once on first use and kept for the life of the process. Under a decimal-comma locale,
    // "0.5" would otherwise read as 0.
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

// Indexed by DataField, so the order must stay that of the enum.
constexpr const char* kFieldNames[kDataFieldCount] = {
    "Fiducial",  "X_Location", "Y_Location", "Time",       "X_Loc_Mid",   "Y_Loc_Mid",
    "Heading",   "Speed",      "Slave_Mag",  "Master_Mag", "Slv_Mag_Adj", "Reconstr.",
    "Variation", "Integral",   "Derivative", "Spare"};

}  // namespace

bool IsOldFormatFileHeader(const RecordBytes& bytes) {
    return bytes[0] == kOldFormatMark0 && bytes[1] == kOldFormatMark1;
}

int LineHeader::LineNumber() const {
    // The ninth byte stays zero and ends the text even when all eight characters are used.
    char text[9] = {};
    std::memcpy(text, lineText.data(), lineText.size());
    return static_cast<int>(std::strtol(text, nullptr, 10));
}

LineHeader DecodeLineHeader(const RecordBytes& bytes) {
    LineHeader h;
    std::memcpy(h.lineText.data(), bytes.data(), h.lineText.size());
    h.lagIndex = GetInt32(bytes, 8);
    h.lastDataIndex = GetInt32(bytes, 12);
    h.nextHeaderIndex = GetInt32(bytes, 16);
    h.headerIndex = GetInt32(bytes, 20);
    h.prevHeaderIndex = GetInt32(bytes, 24);
    return h;
}

RecordBytes EncodeLineHeaderOver(const LineHeader& header, const RecordBytes& asRead) {
    // Bytes 0 to 7 and 28 to 63 pass through unchanged; header.lineText is not written here, so a
    // new line number needs EncodeLineHeader.
    RecordBytes b = asRead;
    PutInt32(b, 8, header.lagIndex);
    PutInt32(b, 12, header.lastDataIndex);
    PutInt32(b, 16, header.nextHeaderIndex);
    PutInt32(b, 20, header.headerIndex);
    PutInt32(b, 24, header.prevHeaderIndex);
    return b;
}

RecordBytes EncodeLineHeader(const LineHeader& header, Filler filler) {
    RecordBytes b;
    b.fill(static_cast<uint8_t>(filler));
    std::memcpy(b.data(), header.lineText.data(), header.lineText.size());
    return EncodeLineHeaderOver(header, b);
}

bool IsLagRecord(const RecordBytes& bytes) { return std::memcmp(bytes.data(), "LAG", 3) == 0; }

float DecodeLag(const RecordBytes& bytes) {
    // Room for the 61 bytes after "LAG" and a terminating zero, so parsing cannot run past the
    // record.
    char text[kRecordSize - 3 + 1] = {};
    std::memcpy(text, bytes.data() + 3, kRecordSize - 3);
    return static_cast<float>(strtod_l(text, nullptr, CLocale()));
}

RecordBytes EncodeLagRecord(const std::string& textFromByte3, Filler filler) {
    RecordBytes b;
    b.fill(static_cast<uint8_t>(filler));
    std::memcpy(b.data(), "LAG", 3);
    // Text longer than 61 bytes is cut to fit the record; shorter text leaves the filler behind
    // it.
    const std::size_t n =
        textFromByte3.size() < kRecordSize - 3 ? textFromByte3.size() : kRecordSize - 3;
    std::memcpy(b.data() + 3, textFromByte3.data(), n);
    return b;
}

RecordBytes EncodeDataRecord(const DataRecord& record) {
    // Needs no fill: 16 fields of 4 bytes cover all 64.
    RecordBytes b;
    for (int i = 0; i < kDataFieldCount; ++i) PutFloat32(b, 4 * i, record[i]);
    return b;
}

double LeadingNumber(const std::string& text) { return strtod_l(text.c_str(), nullptr, CLocale()); }

const char* DataFieldName(int field) {
    return field >= 0 && field < kDataFieldCount ? kFieldNames[field] : "";
}

}  // namespace tarvex::kvr
