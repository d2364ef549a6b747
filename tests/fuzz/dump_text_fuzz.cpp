// A compressed T-430 dump converted to a station file by File > Utilities > Binary 430/431 ->
// ASCII. The first byte picks the dialog's choices (all records or a selection, QL-X) and,
// with its top bit, keeps the dump's length as given; the rest is the dump.
//
// The converter takes a dump only at the one length its header and setup block give, so a
// mutation that adds or drops a byte would end at that check and never reach the decoder:
// unless the top bit is set, the dump is cut or filled with zeros to that length first.
#include <filesystem>

#include "fuzz_harness.h"
#include "instruments/dump/binary_to_ascii.h"
#include "instruments/dump/dump_decoder_facade.h"
#include "instruments/dump/dump_layout.h"
#include "seeds.h"
#include "support/dump/dump_encoder.h"

namespace tarvex::fuzz {
namespace {

constexpr uint8_t kAllRecords = 1;
constexpr uint8_t kEveryTypeMinimumSpacing = 2 | 4 | 8 | 16 | 32;
constexpr uint8_t kQlx = 64;
constexpr uint8_t kLengthAsGiven = 128;
// A longer dump is left as it is: writing megabytes for every input slows the run down.
constexpr std::uintmax_t kMaxFittedLength = 4u << 20;

// Dumps the examples do not cover: every step written in full, a base station's, one over
// two blocks with an empty one between, a resistivity survey's.
std::vector<std::string> MoreDumps() {
    std::vector<std::string> dumps;
    const auto add = [&dumps](const test::DumpEncoder& e) {
        const std::vector<uint8_t> bytes = e.Build();
        dumps.emplace_back(bytes.begin(), bytes.end());
    };
    test::DumpOptions absolute;
    absolute.policy = test::CodePolicy::Absolute;
    test::DumpEncoder full(absolute);
    full.Mark(1000, 100, -200, 1, 10);
    full.Reading(1010, 48123456, 48123001, 3);
    full.Reading(1020, 48123000, 48122000, -1);
    full.FieldNote(1030, "absolute steps");
    add(full);

    test::DumpOptions base;
    base.mode = 3;
    test::DumpEncoder station(base);
    for (uint32_t t = 0; t < 40; ++t) station.Reading(5000 + 10 * t, 48000000 + 37 * t, 0);
    add(station);

    test::DumpEncoder blocks;
    blocks.Reading(100, 1000, 2000);
    blocks.NewBlock();
    blocks.NewBlock();
    blocks.Pause(150);
    blocks.Unpause(160);
    blocks.SerialText(170, "$GPGGA,000017,4530.5000,N,07330.0000,W,1,08,0.9,545.4,M,,,,*5C", 1);
    blocks.Reading(180, 1100, 2100);
    add(blocks);

    test::DumpOptions resistivity;
    resistivity.resistivity = 1;
    test::DumpEncoder qlx(resistivity);
    qlx.Mark(200, 0, 0, 5, 1);
    qlx.SerialText(210, "21 1.234 Locked 5.5", 0, 7);
    qlx.SerialText(220, "22 1.300 Locked 5.6", 0, 7);
    qlx.FieldNote(230, "TRSV 2.5 5 1 10.25");
    add(qlx);
    return dumps;
}

// Cuts or fills the dump at `path` to the length its header and setup block give.
void FitToItsHeader(const std::string& path) {
    dump::TextDecoder& decoder = ProcessDumpDecoder();
    decoder.ResetErrorState();
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return;
    const bool read = decoder.ReadHeader(in) == 0 && decoder.ReadSetup(in) == 0 &&
                      decoder.ReadStateTable(in) == 0;
    std::fclose(in);
    if (!read) return;
    const std::size_t dataStart = decoder.major() == 2 ? dump::kDataStartV2 : dump::kDataStartV3;
    const std::uintmax_t length =
        dump::ExpectedFileLength(dataStart, static_cast<std::size_t>(decoder.LastBlock()));
    std::error_code ec;
    if (length <= kMaxFittedLength) std::filesystem::resize_file(path, length, ec);
}

}  // namespace

std::vector<std::string> Seeds() {
    std::vector<std::string> dumps = DumpSeeds();
    for (std::string& dump : MoreDumps()) dumps.push_back(std::move(dump));
    std::vector<std::string> seeds;
    for (const std::string& dump : dumps)
        for (const uint8_t choice : {kAllRecords, kEveryTypeMinimumSpacing,
                                     static_cast<uint8_t>(kEveryTypeMinimumSpacing | kQlx)})
            seeds.push_back(static_cast<char>(choice) + dump);
    // A dump cut short, as given: the length check's own message.
    seeds.push_back(static_cast<char>(kAllRecords | kLengthAsGiven) +
                    dumps.front().substr(0, dumps.front().size() - 128));
    return seeds;
}

}  // namespace tarvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarvex;
    using namespace tarvex::fuzz;
    if (size == 0) return 0;
    InputRun run;
    UnspoolChoices choices;
    choices.input = WriteFile("dump.bin", data + 1, size - 1);
    choices.output = (std::filesystem::path(choices.input).parent_path() / "dump.stn").string();
    const uint8_t pick = data[0];
    choices.outputAll = pick & 1;
    choices.readings = pick & 2;
    choices.marks = pick & 4;
    choices.serial = pick & 8;
    choices.fieldNotes = pick & 16;
    choices.pauses = choices.unpauses = pick & 32;
    choices.qlx = pick & kQlx;
    if (!(pick & kLengthAsGiven)) FitToItsHeader(choices.input);
    ConvertBinaryToAscii(choices, nullptr);
    std::error_code ec;
    std::filesystem::remove(choices.output, ec);
    return 0;
}
