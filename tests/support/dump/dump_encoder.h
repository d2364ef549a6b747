// Builds compressed T-430 dumps for tests: records are given in time order and packed the
// way the instrument packs them (delta fields with two-bit size codes, decoded backwards),
// so decoders can be checked against known content. Also used by the `dumpgen` tool.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tarvex::test {

// Compact: the smallest size code that gives the value. Absolute: every changed step is
// written as a full 32-bit value, so both decoding paths get exercised.
enum class CodePolicy { Compact, Absolute };

struct DumpOptions {
    int major = 3;
    uint8_t minor = 0;
    char baseYear[2] = {'0', '3'};  // version 3 header digits
    bool t420Magic = false;         // "T420 VERSION" + zero byte (accepted by the import only)
    uint8_t mode = 2;               // setup mode nibble: 1 simple, 2 mapped, 3 base station
    uint8_t resistivity = 0;        // setup byte 82
    uint8_t dataSetNumber = 1;
    CodePolicy policy = CodePolicy::Compact;
    // Start a new block whenever the current one would overflow.
    bool autoSplit = true;
};

class DumpEncoder {
public:
    explicit DumpEncoder(DumpOptions options = {}) : m_options(options) {}

    // Records in time order, oldest first. Times are tenths of a second since 1 January of
    // the base year; values thousandths of nT; positions hundredths of a metre.
    void Reading(uint32_t time, int32_t value1, int32_t value2, int status = -1);
    void Mark(uint32_t time, int32_t x, int32_t y, int32_t line, int32_t mark, uint8_t flag = 4,
              int32_t counter = 0);
    void Discontinuity(uint32_t time, int32_t x, int32_t y, int32_t line, int32_t mark,
                       int32_t number, uint8_t flag = 4, int32_t counter = 0);
    void Pause(uint32_t time);
    void Unpause(uint32_t time);
    // channel 0-3 and a 14-bit serial word (version 3 only); text up to 255 bytes.
    void SerialText(uint32_t time, const std::string& text, int channel = 0, int word = 0);
    void FieldNote(uint32_t time, const std::string& text);
    void Filler();
    // Bytes in decode order, used as they are (for corrupt data). counted: the record is
    // counted in the setup block's record count.
    void Raw(std::vector<uint8_t> decodeOrderBytes, bool counted = false);
    // Later records go to the next block (a block may stay empty).
    void NewBlock();

    // Overrides of setup fields (offset inside the setup block, little-endian int32), applied
    // after the computed ones.
    void PatchSetup(size_t offset, int32_t value) { m_setupPatches.emplace_back(offset, value); }

    std::vector<uint8_t> Build() const;

    size_t recordCount() const { return m_records.size(); }
    const DumpOptions& options() const { return m_options; }

private:
    struct Record {
        enum Kind {
            Reading,
            Mark,
            Discontinuity,
            Pause,
            Unpause,
            Serial,
            Note,
            Filler,
            Raw
        } kind = Reading;
        uint32_t time = 0;
        int32_t a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;  // kind-dependent values
        int status = -1;
        uint8_t flag = 0;
        std::string text;
        std::vector<uint8_t> raw;
        bool counted = false;
        int block = 0;
    };

    Record& Add(int kind, uint32_t time, bool counted);

    DumpOptions m_options;
    std::vector<Record> m_records;
    std::vector<std::pair<size_t, int32_t>> m_setupPatches;
    int m_block = 0;

    friend class DumpEmitter;
};

// Offsets of a dump built with the given major version.
size_t DumpDataStart(int major);
size_t DumpBlockOffset(int major, size_t block);

}  // namespace tarvex::test
