// Layout of the compressed T-430 dump (.bin), the instrument's own packed form of a data
// set: a 128-byte header, the setup block, the state table (the decoder state at the end of
// the data) and 64 KB data blocks whose records are decoded from the end towards the start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "instruments/station/station_line_writer.h"

namespace tarvex::dump {

constexpr size_t kHeaderSize = 128;
constexpr size_t kSetupOffset = 128;
constexpr size_t kSetupSize = 99;
constexpr size_t kTableOffset = 256;
constexpr size_t kTableSizeV2 = 1088;
constexpr size_t kTableSizeV3 = 2600;
constexpr size_t kDataStartV2 = 9;   // in units of 128 bytes
constexpr size_t kDataStartV3 = 23;  // in units of 128 bytes
constexpr size_t kBlockSize = 65536;
constexpr size_t kBlockHeaderSize = 8;
constexpr int kBaseYearV2 = 94;

constexpr const char kMagicT430[] = "T430 VERSION";
constexpr const char kMagicT420[] = "T420 VERSION";
constexpr size_t kMagicOffset = 2;
constexpr size_t kMagicLength = 12;

// Setup block fields (offsets inside the setup block).
namespace setup {
constexpr size_t kMode = 0;  // low nibble
constexpr size_t kStartTime = 2;
constexpr size_t kStartX = 6;
constexpr size_t kStartY = 10;
constexpr size_t kStartLine = 14;
constexpr size_t kStartMark = 18;
constexpr size_t kEndTime = 22;
constexpr size_t kEndX = 26;
constexpr size_t kEndY = 30;
constexpr size_t kEndLine = 34;
constexpr size_t kEndMark = 38;
constexpr size_t kReadingCount = 42;
constexpr size_t kRecordCount = 46;
constexpr size_t kResistivity = 82;
constexpr size_t kLastBlock = 84;
}  // namespace setup

enum SurveyMode { kModeEmpty = 0, kModeSimple = 1, kModeMapped = 2, kModeBaseStation = 3 };

// State table: pairs of int32 (D the step at +0, V the value at +4).
namespace table {
constexpr size_t kPauseTime = 0;
constexpr size_t kMarkTime = 8;
constexpr size_t kMarkX = 16;
constexpr size_t kMarkY = 24;
constexpr size_t kMarkCounter = 32;
constexpr size_t kMarkLine = 40;
constexpr size_t kMarkNumber = 48;
constexpr size_t kReadingTime = 56;
constexpr size_t kReadingValue1 = 64;
constexpr size_t kReadingValue2 = 72;
constexpr size_t kSerialChannel0 = 80;
constexpr size_t kSerialChannel1 = 584;  // version 2: field notes
constexpr size_t kSerialChannel2 = 1088;
constexpr size_t kSerialChannel3 = 1592;
constexpr size_t kFieldNotesV2 = 584;
constexpr size_t kFieldNotesV3 = 2096;
constexpr size_t kTextRegionSize = 504;  // time pair + 62 word pairs
constexpr int kTextRegionWords = 62;
}  // namespace table

// Record types: the records that reach station files are numbered by their tags there.
enum RecordType : int {
    kReading = kTagReading,
    kMark = kTagMark,
    kDiscontinuity = kTagDiscontinuity,
    kPause = kTagPause,
    kUnpause = kTagUnpause,
    kSerialText = kTagSerialText,
    kFieldNote = kTagFieldNote,
    kBadType15 = 15,  // not decodable
    kBadType18 = 18,
    kFiller = 24,
    kBadType30 = 30,
};

// The record type a record's first flag byte announces.
constexpr int RecordTypeOf(uint8_t f) {
    if (f >= 0x80) return kReading;
    if (f >= 0x40) return kDiscontinuity;
    if (f < 0x10) return kMark;
    if (f < 0x18) return kSerialText;
    if (f < 0x20) return kFieldNote;
    if (f < 0x30) return kBadType18;
    if (f < 0x34) return kPause;
    if (f < 0x38) return kUnpause;
    if (f < 0x3C) return kBadType15;
    if (f == 0x3C) return kFiller;
    return kBadType30;
}

// Record types that produce output and are counted in the setup block.
constexpr bool IsCountedType(int type) {
    return type == kReading || type == kMark || type == kDiscontinuity || type == kPause ||
           type == kUnpause || type == kSerialText || type == kFieldNote;
}

inline int32_t LoadI32(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 |
                                static_cast<uint32_t>(p[3]) << 24);
}
inline uint16_t LoadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline void StoreI32(uint8_t* p, int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

// Offset of block k from the start of the file.
constexpr size_t BlockOffset(size_t dataStartUnits, size_t block) {
    return (dataStartUnits + block * 512) * 128;
}
// The only valid length of a dump whose last block index is lastBlock.
constexpr size_t ExpectedFileLength(size_t dataStartUnits, size_t lastBlock) {
    return (dataStartUnits + (lastBlock + 1) * 512) * 128;
}

}  // namespace tarvex::dump
