// A KVR database (.kvr) chosen in File > Open under the KVR filter.
#include "fuzz_harness.h"
#include "support/kvr_file_builder.h"

namespace tarvex::fuzz {

std::vector<std::string> Seeds() {
    using test::KvrFileBuilder;
    // Adds a magnetic value that follows the fiducial, so each record of a seed differs from its
    // neighbours: fiducial 1 gives 51001.5, fiducial 2 gives 51002.5.
    auto record = [](float fiducial, float x, float y, float hhmmss) {
        kvr::DataRecord r = KvrFileBuilder::Record(fiducial, x, y, hhmmss);
        r[kvr::kSlvMagAdj] = 51000.5f + fiducial;
        return r;
    };
    // The second seed goes from 235959 to 1, which is 23:59:59 to 00:00:01, so its line runs
    // across midnight. The third takes the old format and ends with a line that holds no records.
    return {
        KvrFileBuilder()
            .Line(5, {record(1, 500000, 4500000, 100000), record(2, 500001, 4500000, 100001)}, 1.5f)
            .Line(7, {record(3, 500002, 4500010, 100002)})
            .Bytes(),
        KvrFileBuilder()
            .Line(1, {record(1, 12.5f, 45.1f, 235959), record(2, 12.5f, 45.1f, 1)})
            .Bytes(),
        KvrFileBuilder()
            .OldFormat()
            .Line(2, {record(1, 500000, 4500000, 100000)})
            .Line(3, {})
            .Bytes(),
    };
}

}  // namespace tarvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return tarvex::fuzz::OpenInput("kvr", "survey.kvr", data, size);
}
