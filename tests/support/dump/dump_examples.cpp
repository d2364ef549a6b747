/*
 * Builds fixed dumps in memory through DumpEncoder and hands them out by name. The sample records
 * are shared by both major versions, so the two dumps differ only in format.
 */
#include "support/dump/dump_examples.h"

#include "support/dump/dump_encoder.h"

namespace tarvex::test {

namespace {

// Going back in time, value 1 steps by -1500 and then -500, and the time by -15 and then -10, so a
// two-byte and a one-byte number both occur.
std::vector<uint8_t> ThreeReadings() {
    DumpEncoder e;
    e.Reading(100, 1000, 0);
    e.Reading(110, 1500, 0);
    e.Reading(125, 3000, 0);
    return e.Build();
}

// 15 June, 08:00:00 of the base year 03 (a common year): day 165 counted from 0.
constexpr uint32_t kMorning = (165u * 86400u + 8u * 3600u) * 10u;

void SampleRecords(DumpEncoder& e) {
    e.Mark(kMorning, 123456, -98765, 10, 100, 4, 0);
    e.Reading(kMorning + 10, 48123456, 48123001, -1);
    e.Reading(kMorning + 20, 48123789, 48122950, 7);
    e.SerialText(kMorning + 25, "$GPGGA,080002.50,4530.5000,S,07330.0000,W,1,08,0.9,545.4,M,,,,*47",
                 2, 513);
    // The drop from 48 million to -1500 is too large for 16 bits and forces a four-byte number.
    e.Reading(kMorning + 30, -1500, 48123100, -1);
    e.Pause(kMorning + 40);
    e.Unpause(kMorning + 600);
    e.FieldNote(kMorning + 610, "Fence line, readings noisy");
    e.FieldNote(kMorning + 615, "TRSV 2.5 5 1 10.25");
    e.Reading(kMorning + 620, 48200000, 48199000, -1);
    e.SerialText(kMorning + 625, "21 1.234 Locked 5.5", 0, 7);
    e.Discontinuity(kMorning + 630, 123556, -98700, 10, 101, 3, 0, 4);
    e.Reading(kMorning + 640, 48210000, 48209500, 255);
    // Decoded first. No text is newer than this mark or the discontinuity, so both write empty
    // text blocks; the opening mark restates the regions in use.
    e.Mark(kMorning + 650, 124000, -98000, 11, 200, 0, 1);
}

std::vector<uint8_t> Sample(int major) {
    DumpOptions options;
    options.major = major;
    DumpEncoder e(options);
    SampleRecords(e);
    return e.Build();
}

}  // namespace

std::vector<uint8_t> ExampleDump(const std::string& name) {
    if (name == "three-readings") return ThreeReadings();
    if (name == "sample") return Sample(3);
    if (name == "sample-v2") return Sample(2);
    return {};
}

std::vector<std::string> ExampleDumpNames() { return {"three-readings", "sample", "sample-v2"}; }

}  // namespace tarvex::test
