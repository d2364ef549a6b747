/*
 * Packs records given oldest first into a dump image that is decoded from its end backwards.
 * Adding a record only appends to a list; the encoding happens in Build, which runs DumpEmitter
 * over the records newest first twice: once to collect the values each table pair must yield,
 * then, from a table made of those values, to produce byte items. Build deals the records out to
 * blocks in time order and writes each block's items in reverse. Both passes must visit the same
 * records in the same order, because Delta finds its values by counting calls.
 */
#include "support/dump/dump_encoder.h"

#include <array>
#include <cstring>
#include <deque>
#include <stdexcept>

#include "instruments/dump/dump_layout.h"

namespace tarvex::test {

using namespace tarvex::dump;

namespace {
// The state has the version 3 size for either major version; Build writes out only as many ints as
// the chosen version's table holds.
constexpr size_t kTableInts = kTableSizeV3 / 4;
// Four ints, or two pairs, for each of the five text regions: they take the words of a long text
// that lie past the end of its region.
constexpr size_t kScratchInts = 20;
// The length field of a block is 16 bits wide and counts the header as well as the data.
constexpr size_t kMaxBlockData = 65535 - kBlockHeaderSize;

bool FitsInt8(int32_t v) { return v >= -128 && v <= 127; }
bool FitsInt16(int32_t v) { return v >= -32768 && v <= 32767; }
}  // namespace

// The start constants count units of 128 bytes. A major version other than 2 is laid out as
// version 3.
size_t DumpDataStart(int major) { return (major == 2 ? kDataStartV2 : kDataStartV3) * 128; }
size_t DumpBlockOffset(int major, size_t block) {
    return DumpDataStart(major) + block * kBlockSize;
}

// Mirrors the decoder step by step: in the collect pass it notes the values each pair must
// output; in the emit pass it chooses size codes with a look-ahead of two outputs and lays
// the record out as items in decode order.
class DumpEmitter {
public:
    DumpEmitter(const DumpOptions& options, bool collect)
        : m_options(options), m_collect(collect) {}

    // Seeds each pair (step, value) from the values collected for it: the newest value, and the
    // step from there to the next older one. Times 125, 110, 100 give value 125 and step -15. A
    // pair with a single value gets step 0, an unused one stays zero. This must run before the
    // emit pass, since it also sizes m_cursor, which Delta indexes.
    void SetInitialState(const std::vector<std::vector<int32_t>>& events) {
        m_events = events;
        m_cursor.assign(m_events.size(), 0);
        m_state.fill(0);
        for (size_t p = 0; p + 1 < kTableInts; p += 2) {
            const auto& e = m_events[p];
            if (e.empty()) continue;
            m_state[p + 1] = e[0];
            m_state[p] = e.size() > 1 ? static_cast<int32_t>(static_cast<uint32_t>(e[1]) -
                                                             static_cast<uint32_t>(e[0]))
                                      : 0;
        }
    }
    const std::array<int32_t, kTableInts + kScratchInts>& state() const { return m_state; }
    std::vector<std::vector<int32_t>>& events() { return m_events; }
    std::vector<std::vector<uint8_t>>& items() { return m_items; }

    // Writes one record's fields in the order a decoder reads them. The top bits of the first flag
    // byte tell the kind; its low bits are preset to zero because TakeBits can only set bits, not
    // clear them.
    void Emit(const DumpEncoder::Record& r) {
        using R = DumpEncoder::Record;
        switch (r.kind) {
            case R::Reading:
                NewFlag(0x80);
                // The lowest flag bit says whether a status byte follows. With the three two-bit
                // codes below it uses seven bits, leaving the preset 0x80 untouched.
                TakeBits(1, r.status >= 0 ? 1 : 0);
                if (r.status >= 0) Byte(static_cast<uint8_t>(r.status));
                Delta(I(table::kReadingTime), static_cast<int32_t>(r.time));
                Delta(I(table::kReadingValue2), r.b);
                Delta(I(table::kReadingValue1), r.a);
                break;
            case R::Mark:
            case R::Discontinuity:
                if (r.kind == R::Discontinuity) {
                    NewFlag(0x40);
                    Literal(r.f);
                    // Twelve values of two bits each use up these three flag bytes exactly.
                    for (int i = 0; i < 3; ++i) NewFlag(0);
                    for (size_t i = 12; i-- > 0;) Explicit(I(table::kMarkTime) + i);
                    NewFlag(0);  // H
                } else {
                    NewFlag(0x00);
                }
                // The six codes below need twelve bits: eight come from this byte and four from
                // the flag byte pushed just before it.
                NewFlag(0);  // G
                Delta(I(table::kMarkCounter), r.e);
                Delta(I(table::kMarkTime), static_cast<int32_t>(r.time));
                Delta(I(table::kMarkY), r.b);
                Delta(I(table::kMarkX), r.a);
                Delta(I(table::kMarkNumber), r.d);
                Delta(I(table::kMarkLine), r.c);
                // The text regions are restated in a fixed order, after the deltas have moved the
                // mark's own pairs on.
                ExplicitBlock(FieldNotes());
                if (m_options.major == 2) {
                    ExplicitBlock(table::kSerialChannel0);
                } else {
                    ExplicitBlock(table::kSerialChannel3);
                    ExplicitBlock(table::kSerialChannel2);
                    ExplicitBlock(table::kSerialChannel1);
                    ExplicitBlock(table::kSerialChannel0);
                }
                NewFlag(0);
                Explicit(I(table::kPauseTime) + 1);
                Explicit(I(table::kPauseTime));
                NewFlag(0);
                NewFlag(0);
                for (size_t i = 6; i-- > 0;) Explicit(I(table::kReadingTime) + i);
                // Last in decode order, so in the file this is the record's first byte.
                Byte(r.flag);
                break;
            case R::Pause:
            case R::Unpause:
                NewFlag(r.kind == R::Pause ? 0x30 : 0x34);
                Delta(I(table::kPauseTime), static_cast<int32_t>(r.time));
                break;
            case R::Serial: {
                NewFlag(0x10);
                size_t region = table::kSerialChannel0;
                if (m_options.major == 3) {
                    static constexpr size_t kRegions[4] = {
                        table::kSerialChannel0, table::kSerialChannel1, table::kSerialChannel2,
                        table::kSerialChannel3};
                    // Two channel bits and the upper six bits of the word, then its low byte:
                    // channel 2 with word 513 (0x201) gives 82 01.
                    Byte(static_cast<uint8_t>((r.c & 3) << 6 | ((r.d >> 8) & 0x3F)));
                    Byte(static_cast<uint8_t>(r.d & 0xFF));
                    region = kRegions[r.c & 3];
                }
                Text(region, r.text, r.time);
                break;
            }
            case R::Note:
                NewFlag(0x18);
                Text(FieldNotes(), r.text, r.time);
                break;
            case R::Filler:
                NewFlag(0x3C);
                for (int i = 0; i < 6; ++i) Byte(0);
                break;
            case R::Raw:
                // Each byte is an item of its own, so that Build's reversal puts them in the file
                // back to front and a decoder meets them in the order given.
                for (uint8_t b : r.raw) Byte(b);
                break;
        }
    }

private:
    static size_t I(size_t offset) { return offset / 4; }
    size_t FieldNotes() const {
        return m_options.major == 2 ? table::kFieldNotesV2 : table::kFieldNotesV3;
    }
    // Index of a text region among the five, used for both m_wordsUsed and the scratch pairs.
    static size_t RegionNumber(size_t regionOffset) {
        return (regionOffset - table::kSerialChannel0) / table::kTextRegionSize;
    }

    // Behaves like shifting a byte into the low end of a 32-bit register. Bit 0 of the new byte
    // ends up in front and is taken first, unused bits of earlier bytes come after it, and
    // whatever is pushed beyond 32 bits is lost. The byte is emitted now and its bits are filled
    // in later, so a slot remembers the item and the bit.
    void NewFlag(uint8_t preset) {
        if (m_collect) return;
        m_items.push_back({preset});
        const size_t item = m_items.size() - 1;
        for (int bit = 7; bit >= 0; --bit) m_slots.emplace_front(item, bit);
        while (m_slots.size() > 32) m_slots.pop_back();
    }
    // Hands out the lowest bit of the value first, matching a decoder that masks the low end of
    // the register and shifts right.
    void TakeBits(int k, unsigned value) {
        if (m_collect) return;
        for (int i = 0; i < k; ++i) {
            if (m_slots.empty()) throw std::logic_error("dump encoder: flag register underflow");
            auto [item, bit] = m_slots.front();
            m_slots.pop_front();
            if (value >> i & 1) m_items[item][0] |= static_cast<uint8_t>(1u << bit);
        }
    }
    void Byte(uint8_t b) {
        if (!m_collect) m_items.push_back({b});
    }
    // Code 0 has no bytes, 1 has one, 2 has two and 3 has four, low byte first. They form a single
    // item, so reversing the items leaves the number little-endian in the file: -500 stays 0C FE.
    void Number(unsigned code, uint32_t value) {
        if (m_collect || code == 0) return;
        const int n = code == 1 ? 1 : code == 2 ? 2 : 4;
        std::vector<uint8_t> bytes;
        for (int i = 0; i < n; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        m_items.push_back(bytes);
    }
    // Code for a value written as itself. Here 0 means the value is zero, whereas in Delta it
    // means the step stays as it was. The Absolute policy spends four bytes even on zero.
    unsigned ValueCode(int32_t v) const {
        if (m_options.policy == CodePolicy::Absolute) return 3;
        if (v == 0) return 0;
        if (FitsInt8(v)) return 1;
        if (FitsInt16(v)) return 2;
        return 3;
    }
    void Literal(int32_t v) {
        const unsigned code = ValueCode(v);
        TakeBits(2, code);
        Number(code, static_cast<uint32_t>(v));
    }
    // A mark restates the state as it stands, so decoding goes on unchanged past it.
    void Explicit(size_t intIndex) { Literal(m_state[intIndex]); }

    // Writes a count byte and then that many ints from the top of the region down to its base. The
    // count covers the time pair and the pairs of the longest text emitted so far, at most 124; a
    // region without text yet gets 0. Nine words give 2 + 18 = 20 ints: the remainder of 4 goes
    // first with one flag byte, then a group of 16 with four.
    void ExplicitBlock(size_t regionOffset) {
        // The collect pass has no real state to restate, and nothing here adds to the collected
        // values.
        if (m_collect) return;
        const size_t base = I(regionOffset);
        const int used = m_wordsUsed[RegionNumber(regionOffset)];
        const unsigned a =
            used < 0 ? 0u : static_cast<unsigned>(std::min(124, 2 + 2 * std::min(61, used)));
        Byte(static_cast<uint8_t>(a));
        size_t next = base + a;
        const unsigned n = a % 16;
        if (n > 0) {
            for (unsigned i = 0; i < (n + 3) / 4; ++i) NewFlag(0);
            for (unsigned i = 0; i < n; ++i) Explicit(--next);
        }
        for (unsigned g = 0; g < a / 16; ++g) {
            for (int i = 0; i < 4; ++i) NewFlag(0);
            for (int i = 0; i < 16; ++i) Explicit(--next);
        }
    }

    // One decoding step: the pair's value is output, the step is added to it, and a code then
    // adjusts the step. The addition already fixes the next output, so the code can only steer the
    // one after that, hence e[j + 2]. For values 3000, 1500, 1000 the first call moves the value
    // to 1500 and must turn step -1500 into -500.
    void Delta(size_t pair, int32_t expected) {
        if (m_collect) {
            m_events[pair].push_back(expected);
            return;
        }
        const size_t j = m_cursor[pair]++;
        auto& d = reinterpret_cast<uint32_t&>(m_state[pair]);
        auto& v = reinterpret_cast<uint32_t&>(m_state[pair + 1]);
        // Scratch pairs are not part of the table in the file and start from zero, so they are
        // left out of the check.
        const bool scratch = pair >= kTableInts;
        if (!scratch && static_cast<int32_t>(v) != expected)
            throw std::logic_error("dump encoder: state out of step");
        v += d;
        const auto& e = m_events[pair];
        unsigned code = 0;
        uint32_t number = 0;
        // For a pair's last two outputs there is no later value to steer, so code 0 leaves the
        // step alone and costs no bytes.
        if (j + 2 < e.size()) {
            const uint32_t target = static_cast<uint32_t>(e[j + 2]);
            const uint32_t wanted = target - static_cast<uint32_t>(e[j + 1]);
            // The arithmetic is unsigned so that it wraps modulo 2^32 instead of overflowing.
            const int32_t change = static_cast<int32_t>(wanted - d);
            if (m_options.policy == CodePolicy::Absolute) {
                code = 3;
            } else if (wanted == d) {
                code = 0;
            } else if (FitsInt8(change)) {
                code = 1;
            } else if (FitsInt16(static_cast<int32_t>(wanted))) {
                code = 2;
            } else {
                code = 3;
            }
            // Each code carries a different quantity: 1 the change of the step, 2 the new step, 3
            // the target value itself. Step -15 becoming -10 is code 1 with 5; -1500 becoming -500
            // is a change of 1000, too large for a byte, so code 2 with -500.
            number = code == 1 ? static_cast<uint32_t>(change) : code == 2 ? wanted : target;
        }
        TakeBits(2, code);
        Number(code, number);
        // The emitter updates its own step from the number just written, sign-extended as a
        // decoder would do it, so both hold the same state for the next call.
        if (code == 1)
            d += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(number)));
        if (code == 2)
            d = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(number)));
        // The value has already been advanced, so this step lands exactly on the target at the
        // next addition.
        if (code == 3) d = number - v;
    }

    // Writes the time, a length byte and the text as 32-bit words, last word first, each word
    // through a pair of its own. Text past 255 bytes is cut. A flag byte serves four words: 26
    // bytes make 7 words, so words 6 to 3 share one flag byte and 2 to 0 the next.
    void Text(size_t regionOffset, const std::string& text, uint32_t time) {
        const size_t region = I(regionOffset);
        Delta(region, static_cast<int32_t>(time));
        const int length = static_cast<int>(std::min<size_t>(text.size(), 255));
        Byte(static_cast<uint8_t>(length));
        const int words = (length + 3) / 4;
        // Zero filling gives the unused bytes of the last word a defined value.
        uint8_t padded[256] = {};
        std::memcpy(padded, text.data(), static_cast<size_t>(length));
        auto word = [&](int k) { return static_cast<int32_t>(LoadI32(padded + 4 * k)); };
        const size_t scratch = kTableInts + RegionNumber(regionOffset) * 4;
        auto pair = [&](int k) {
            return k < table::kTextRegionWords
                       ? region + 2 + 2 * static_cast<size_t>(k)
                       : scratch + 2 * static_cast<size_t>(k - table::kTextRegionWords);
        };
        int k = words - 1;
        for (int g = 0; g < words / 4; ++g) {
            NewFlag(0);
            for (int i = 0; i < 4; ++i, --k) Delta(pair(k), word(k));
        }
        if (words % 4 != 0) {
            NewFlag(0);
            for (; k >= 0; --k) Delta(pair(k), word(k));
        }
        int& used = m_wordsUsed[RegionNumber(regionOffset)];
        // The longest text counts, not the latest, because a shorter one leaves the higher pairs
        // as they were and a mark must still restate them.
        used = std::max(used, words);
    }

    // Held by reference, so the options must outlive the emitter.
    const DumpOptions& m_options;
    bool m_collect;
    // Step at the even index, value at the odd one after it, then the scratch pairs.
    std::array<int32_t, kTableInts + kScratchInts> m_state{};
    std::vector<std::vector<int32_t>> m_events =
        std::vector<std::vector<int32_t>>(kTableInts + kScratchInts);
    // Per pair, the number of outputs already made in the emit pass.
    std::vector<size_t> m_cursor;
    std::vector<std::vector<uint8_t>> m_items;
    // Flag bits not yet taken, next one in front, as item index and bit number.
    std::deque<std::pair<size_t, int>> m_slots;
    // -1 marks a region without text; an empty text gives 0, which still restates the time pair.
    int m_wordsUsed[5] = {-1, -1, -1, -1, -1};
};

// The reference is good only until the next record is added, as the vector may move its elements.
DumpEncoder::Record& DumpEncoder::Add(int kind, uint32_t time, bool counted) {
    Record r;
    r.kind = static_cast<Record::Kind>(kind);
    r.time = time;
    r.counted = counted;
    r.block = m_block;
    m_records.push_back(std::move(r));
    return m_records.back();
}

void DumpEncoder::Reading(uint32_t time, int32_t value1, int32_t value2, int status) {
    Record& r = Add(Record::Reading, time, true);
    r.a = value1;
    r.b = value2;
    r.status = status;
}

void DumpEncoder::Mark(uint32_t time, int32_t x, int32_t y, int32_t line, int32_t mark,
                       uint8_t flag, int32_t counter) {
    Record& r = Add(Record::Mark, time, true);
    r.a = x;
    r.b = y;
    r.c = line;
    r.d = mark;
    r.e = counter;
    r.flag = flag;
}

void DumpEncoder::Discontinuity(uint32_t time, int32_t x, int32_t y, int32_t line, int32_t mark,
                                int32_t number, uint8_t flag, int32_t counter) {
    Mark(time, x, y, line, mark, flag, counter);
    m_records.back().kind = Record::Discontinuity;
    m_records.back().f = number;
}

void DumpEncoder::Pause(uint32_t time) { Add(Record::Pause, time, true); }

void DumpEncoder::Unpause(uint32_t time) { Add(Record::Unpause, time, true); }

void DumpEncoder::SerialText(uint32_t time, const std::string& text, int channel, int word) {
    Record& r = Add(Record::Serial, time, true);
    r.text = text;
    r.c = channel;
    r.d = word;
}

void DumpEncoder::FieldNote(uint32_t time, const std::string& text) {
    Add(Record::Note, time, true).text = text;
}

void DumpEncoder::Filler() { Add(Record::Filler, 0, false); }

void DumpEncoder::Raw(std::vector<uint8_t> decodeOrderBytes, bool counted) {
    Add(Record::Raw, 0, counted).raw = std::move(decodeOrderBytes);
}

void DumpEncoder::NewBlock() { ++m_block; }

// The result depends only on the records and options, so Build can be called again after more
// records were added.
std::vector<uint8_t> DumpEncoder::Build() const {
    const size_t n = m_records.size();
    // Decode order: newest first.
    DumpEmitter collector(m_options, true);
    for (size_t i = n; i-- > 0;) collector.Emit(m_records[i]);
    DumpEmitter emitter(m_options, false);
    emitter.SetInitialState(collector.events());
    // A copy, because emitting changes the state, while the table must hold what a decoder starts
    // from at the newest record.
    const auto initialState = emitter.state();
    std::vector<std::pair<size_t, size_t>> itemRange(n);  // per record, in time order
    for (size_t i = n; i-- > 0;) {
        const size_t first = emitter.items().size();
        emitter.Emit(m_records[i]);
        itemRange[i] = {first, emitter.items().size()};
    }
    const auto& items = emitter.items();

    // Blocks in time order; a record never straddles two blocks.
    std::vector<int> blockOf(n);
    int block = 0;
    size_t fill = 0;
    int userBlock = 0;
    for (size_t i = 0; i < n; ++i) {
        size_t size = 0;
        for (size_t k = itemRange[i].first; k < itemRange[i].second; ++k) size += items[k].size();
        // Requested blocks are counted apart from actual ones, so automatic splits push later
        // requests along: after one split, the first NewBlock leads to block 2, not 1.
        while (userBlock < m_records[i].block) {
            ++userBlock;
            ++block;
            fill = 0;
        }
        if (fill + size > kMaxBlockData) {
            if (!m_options.autoSplit) throw std::length_error("dump encoder: block overflow");
            ++block;
            fill = 0;
        }
        blockOf[i] = block;
        fill += size;
    }
    // NewBlock calls after the last record still produce empty blocks.
    while (userBlock < m_block) {
        ++userBlock;
        ++block;
    }
    const int lastBlock = block;
    // The setup block stores the last block's number in one byte.
    if (lastBlock > 255) throw std::length_error("dump encoder: more than 256 blocks");

    const int major = m_options.major;
    const size_t dataStart = DumpDataStart(major);
    std::vector<uint8_t> file(dataStart + static_cast<size_t>(lastBlock + 1) * kBlockSize, 0);
    file[0] = m_options.minor;
    file[1] = static_cast<uint8_t>(major);
    std::memcpy(&file[kMagicOffset], m_options.t420Magic ? kMagicT420 : kMagicT430, kMagicLength);
    if (major != 2) {
        file[16] = static_cast<uint8_t>(m_options.baseYear[0]);
        file[17] = static_cast<uint8_t>(m_options.baseYear[1]);
    }

    uint8_t* s = &file[kSetupOffset];
    s[setup::kMode] = m_options.mode;
    int32_t readings = 0, counted = 0;
    const Record* firstMark = nullptr;
    const Record* lastMark = nullptr;
    for (const Record& r : m_records) {
        if (r.kind == Record::Reading) ++readings;
        if (r.counted) ++counted;
        // A discontinuity counts as a mark for the start and end positions.
        if (r.kind == Record::Mark || r.kind == Record::Discontinuity) {
            if (!firstMark) firstMark = &r;
            lastMark = &r;
        }
    }
    if (n > 0) {
        StoreI32(s + setup::kStartTime, static_cast<int32_t>(m_records.front().time));
        StoreI32(s + setup::kEndTime, static_cast<int32_t>(m_records.back().time));
    }
    if (firstMark) {
        StoreI32(s + setup::kStartX, firstMark->a);
        StoreI32(s + setup::kStartY, firstMark->b);
        StoreI32(s + setup::kStartLine, firstMark->c);
        StoreI32(s + setup::kStartMark, firstMark->d);
        StoreI32(s + setup::kEndX, lastMark->a);
        StoreI32(s + setup::kEndY, lastMark->b);
        StoreI32(s + setup::kEndLine, lastMark->c);
        StoreI32(s + setup::kEndMark, lastMark->d);
    }
    StoreI32(s + setup::kReadingCount, readings);
    StoreI32(s + setup::kRecordCount, counted);
    s[setup::kResistivity] = m_options.resistivity;
    s[setup::kLastBlock] = static_cast<uint8_t>(lastBlock);
    // Coming last lets a patch override any field above; of two patches at the same offset, the
    // later one wins.
    for (const auto& [offset, value] : m_setupPatches) StoreI32(s + offset, value);

    // The table first: in version 2 block 0 begins inside it and overwrites its end.
    const size_t tableSize = major == 2 ? kTableSizeV2 : kTableSizeV3;
    for (size_t i = 0; i < tableSize / 4; ++i)
        StoreI32(&file[kTableOffset + 4 * i], initialState[i]);

    for (int b = 0; b <= lastBlock; ++b) {
        std::vector<uint8_t> data;
        // Records of the block in decode order, their items reversed.
        std::vector<const std::vector<uint8_t>*> order;
        // The items are gathered newest record first and then reversed as a whole, which puts the
        // oldest record at the front of the block and the newest flag byte at its very end, where
        // decoding begins.
        for (size_t i = n; i-- > 0;) {
            if (blockOf[i] != b) continue;
            for (size_t k = itemRange[i].first; k < itemRange[i].second; ++k)
                order.push_back(&items[k]);
        }
        for (size_t k = order.size(); k-- > 0;)
            data.insert(data.end(), order[k]->begin(), order[k]->end());
        uint8_t* block0 = &file[DumpBlockOffset(major, static_cast<size_t>(b))];
        std::memset(block0, 0, kBlockSize);
        // Stored counted from zero: data set 1 becomes 0.
        block0[0] = static_cast<uint8_t>(m_options.dataSetNumber - 1);
        const size_t used = kBlockHeaderSize + data.size();
        block0[4] = static_cast<uint8_t>(used);
        block0[5] = static_cast<uint8_t>(used >> 8);
        if (!data.empty()) std::memcpy(block0 + kBlockHeaderSize, data.data(), data.size());
    }
    return file;
}

}  // namespace tarvex::test
