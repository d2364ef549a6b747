/*
 * Turns the packed bytes of a block into readings, marks, pauses and texts by running a predictor
 * backwards through the data. DecodeRecord takes a flag byte, picks the type from it, and leaves
 * the values in the member for that type, which the next record of that type overwrites. Most
 * values come from Delta, which hands out the stored value and then steps it, so SetVersion,
 * LoadStateTable and SetBlock must come before the first record, and no record can be skipped.
 * Marks also restate parts of the state outright.
 */
#include "instruments/dump/dump_record_decoder.h"

#include <algorithm>
#include <string>

namespace tarvex::dump {

namespace {
constexpr size_t I(size_t byteOffset) { return byteOffset / 4; }
// Largest count of ints an explicit block may restate: it must stay inside a text region.
constexpr unsigned kMaxExplicitCount = 124;
}  // namespace

// A version 2 table is shorter than the array; the ints it does not cover stay zero, as do the
// scratch pairs behind the table. Trailing bytes that do not fill an int are ignored.
void RecordDecoder::LoadStateTable(const uint8_t* bytes, size_t size) {
    m_state.fill(0);
    size = std::min(size, kTableBytes);
    for (size_t i = 0; i + 4 <= size; i += 4) m_state[i / 4] = LoadI32(bytes + i);
}

// a ints S[0..a-1] restated from S[a-1] down to S[0]: first a mod 16 of them with their
// codes in (n+3)/4 flag bytes, then groups of 16 with four flag bytes each.
void RecordDecoder::ExplicitBlock(size_t firstIntIndex) {
    // For a = 18, n is 2: one flag byte serves S[17] and S[16], then one group of four flag bytes
    // serves S[15] to S[0].
    const unsigned a = TakeByte();
    if (a > kMaxExplicitCount) {
        // Nothing is restated here and the caller carries on, so the fault is the only sign that
        // the rest of the record is meaningless.
        m_fault = RecordFault::ExplicitCountTooLarge;
        return;
    }
    size_t next = firstIntIndex + a;
    const unsigned n = a % 16;
    if (n > 0) {
        for (unsigned i = 0; i < (n + 3) / 4; ++i) LoadFlagByte();
        for (unsigned i = 0; i < n; ++i) Explicit(--next);
    }
    for (unsigned g = 0; g < a / 16; ++g) {
        for (int i = 0; i < 4; ++i) LoadFlagByte();
        for (int i = 0; i < 16; ++i) Explicit(--next);
    }
}

void RecordDecoder::DecodeText(size_t regionOffset) {
    const size_t region = I(regionOffset);
    m_text.time = Delta(region);
    const int length = TakeByte();
    const int words = (length + 3) / 4;
    // Each region owns four scratch ints, enough for words 62 and 63: a length byte of 255 gives
    // at most 64 words.
    const size_t scratch =
        kTableInts + ((regionOffset - table::kSerialChannel0) / table::kTextRegionSize) * 4;
    auto wordPair = [&](int k) {
        return k < table::kTextRegionWords
                   ? region + 2 + 2 * static_cast<size_t>(k)
                   : scratch + 2 * static_cast<size_t>(k - table::kTextRegionWords);
    };
    uint32_t values[64];
    // Words come last to first, four per flag byte. Length 21 gives 6 words: 5 to 2 from the first
    // flag byte, 1 and 0 from a second.
    int k = words - 1;
    for (int g = 0; g < words / 4; ++g) {
        LoadFlagByte();
        for (int i = 0; i < 4; ++i, --k) values[k] = Delta(wordPair(k));
    }
    if (words % 4 != 0) {
        LoadFlagByte();
        for (; k >= 0; --k) values[k] = Delta(wordPair(k));
    }
    for (int w = 0; w < words; ++w) {
        for (int b = 0; b < 4; ++b)
            m_text.text[4 * w + b] = static_cast<char>(values[w] >> (8 * b));
    }
    m_text.length = length;
    m_text.text[length] = '\0';
}

void RecordDecoder::DecodeMarkBody() {
    LoadFlagByte();  // G
    m_mark.counter = static_cast<int32_t>(Delta(I(table::kMarkCounter)));
    m_mark.time = Delta(I(table::kMarkTime));
    m_mark.y = static_cast<int32_t>(Delta(I(table::kMarkY)));
    m_mark.x = static_cast<int32_t>(Delta(I(table::kMarkX)));
    // G is used up: the codes of mark number and line are the bits below it.
    m_mark.mark = static_cast<int32_t>(Delta(I(table::kMarkNumber)));
    m_mark.line = static_cast<int32_t>(Delta(I(table::kMarkLine)));
    // From here the mark restates the state of texts, pauses and readings, highest int first, so
    // records decoded after it do not build on the steps before it.
    ExplicitBlock(I(FieldNotesRegion()));
    if (m_major == 2) {
        ExplicitBlock(I(table::kSerialChannel0));
    } else {
        ExplicitBlock(I(table::kSerialChannel3));
        ExplicitBlock(I(table::kSerialChannel2));
        ExplicitBlock(I(table::kSerialChannel1));
        ExplicitBlock(I(table::kSerialChannel0));
    }
    LoadFlagByte();
    Explicit(I(table::kPauseTime) + 1);
    Explicit(I(table::kPauseTime));
    // Six ints need 12 bits of size codes, hence two flag bytes.
    LoadFlagByte();
    LoadFlagByte();
    for (size_t i = 6; i-- > 0;) Explicit(I(table::kReadingTime) + i);
    m_mark.flag = TakeByte();
}

int RecordDecoder::DecodeRecord() {
    m_fault = RecordFault::None;
    LoadFlagByte();
    const uint8_t f = static_cast<uint8_t>(m_flags);
    // Without a flag byte there is no type; filler is returned so that no record's values are
    // touched. Faults later in a record still return its real type, so callers must check fault().
    if (m_fault != RecordFault::None) return kFiller;
    const int type = RecordTypeOf(f);
    switch (type) {
        case kReading:
            // The flag byte holds, from the low end, the status bit and the codes of time, value2
            // and value1. With 0x81 a status byte follows and all three steps stay unchanged.
            m_reading.status = TakeBits(1) ? TakeByte() : 0;
            m_reading.time = Delta(I(table::kReadingTime));
            m_reading.value2 = static_cast<int32_t>(Delta(I(table::kReadingValue2)));
            m_reading.value1 = static_cast<int32_t>(Delta(I(table::kReadingValue1)));
            break;
        case kMark:
            // Marks and discontinuities share m_mark, so an earlier discontinuity's number must be
            // cleared.
            m_mark.discontinuity = 0;
            DecodeMarkBody();
            break;
        case kDiscontinuity:
            m_mark.discontinuity = static_cast<int32_t>(Number(TakeBits(2)));
            for (int i = 0; i < 3; ++i) LoadFlagByte();
            // All six mark pairs are restated first, so the Delta calls in DecodeMarkBody hand out
            // these fresh values.
            for (size_t i = 12; i-- > 0;) Explicit(I(table::kMarkTime) + i);
            LoadFlagByte();  // H: codes of mark number and line
            DecodeMarkBody();
            break;
        case kPause:
        case kUnpause:
            m_pauseTime = Delta(I(table::kPauseTime));
            break;
        case kSerialText:
            if (m_major == 2) {
                m_text.channel = 0;
                m_text.serialWord = 0;
                DecodeText(table::kSerialChannel0);
            } else {
                const uint8_t p = TakeByte();
                const uint8_t q = TakeByte();
                // For p = 133 and q = 3 the channel is 2 and the word 5 * 256 + 3 = 1283.
                m_text.channel = p / 64;
                m_text.serialWord = (p % 64) * 256 + q;
                static constexpr size_t kRegions[4] = {
                    table::kSerialChannel0, table::kSerialChannel1, table::kSerialChannel2,
                    table::kSerialChannel3};
                DecodeText(kRegions[m_text.channel]);
            }
            break;
        case kFieldNote:
            m_text.channel = 0;
            m_text.serialWord = 0;
            DecodeText(FieldNotesRegion());
            break;
        case kFiller:
            for (int i = 0; i < 6; ++i) TakeByte();
            break;
        default:
            break;  // not decodable: only the flag byte is consumed
    }
    return type;
}

DumpRecord RecordDecoder::NewRecord(RefusedLines& refused) const {
    // The description is built from the decoder's current values, so the decoder must outlive the
    // record, and NextRecord resets the record before decoding over them.
    return DumpRecord(refused, [this](const int& type) {
        switch (type) {
            case kReading:
                return "a reading of time " + std::to_string(m_reading.time);
            case kMark:
            case kDiscontinuity:
                return "a mark of time " + std::to_string(m_mark.time);
            case kPause:
            case kUnpause:
                return "a pause of time " + std::to_string(m_pauseTime);
            case kSerialText:
            case kFieldNote:
                return "a text of time " + std::to_string(m_text.time);
            default:
                return "a record of type " + std::to_string(type);
        }
    });
}

}  // namespace tarvex::dump
