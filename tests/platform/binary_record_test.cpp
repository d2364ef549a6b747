// Records of a binary file handed out by a reader: one its loop neither keeps nor refuses is
// refused by the record itself and told with the others.
#include "platform/binary_record.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarvex {
namespace {

using Bytes = std::array<uint8_t, 2>;

// A stand-in reader: hands out its records one at a time, numbered from 1.
class StandInReader {
public:
    explicit StandInReader(std::vector<Bytes> records) : m_records(std::move(records)) {}
    bool Next(BinaryRecord<Bytes>& record) {
        record.Reset();
        if (m_at == m_records.size()) return false;
        record.Data() = m_records[m_at++];
        record.Open(static_cast<long>(m_at));
        return true;
    }

private:
    std::vector<Bytes> m_records;
    std::size_t m_at = 0;
};

TEST(BinaryRecord, ARecordPassedOverIsRefusedAnywayAndTold) {
    const struct {
        const char* what;
        int stopAfter;     // records read before the loop breaks off (0: all)
        long passOver;     // the record the loop leaves undecided (0: none)
        long notARecord;   // the record the loop names as no record (0: none)
        long refuse;       // the record the loop refuses (0: none)
        bool described;    // the reader describes its records
        std::string told;  // what the report says ("" for nothing)
    } cases[] = {
        {"every record kept", 0, 0, 0, 0, false, ""},
        {"a record named no record", 0, 0, 2, 0, false, ""},
        {"a record passed over with a continue", 0, 2, 0, 0, false,
         "1 record of a.bin was left out: it cannot be read whole; the first is record 2 "
         "\"0b 16\": it was passed over without being read."},
        {"the last record passed over, described", 0, 3, 0, 0, true,
         "1 record of a.bin was left out: it cannot be read whole; the first is record 3 "
         "\"value 12\": it was passed over without being read."},
        {"a break leaves its record behind", 2, 0, 0, 1, false,
         "2 records of a.bin were left out: they cannot be read whole; the first is record 1 "
         "\"0a 15\": its value is out of range."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StandInReader reader({{10, 21}, {11, 22}, {12, 23}});
        RefusedLines refused("record");
        {
            BinaryRecord<Bytes> record(refused);
            BinaryRecord<Bytes> described(
                refused, [](const Bytes& bytes) { return "value " + std::to_string(bytes[0]); });
            BinaryRecord<Bytes>& read = c.described ? described : record;
            while (reader.Next(read)) {
                if (read.Number() == c.stopAfter) break;
                if (read.Number() == c.passOver) continue;
                if (read.Number() == c.refuse) {
                    read.Refuse("its value is out of range");
                    continue;
                }
                if (read.Number() == c.notARecord) {
                    read.NotARecord("filler");
                    continue;
                }
                read.Keep();
            }
        }
        EXPECT_EQ(refused.Report("a.bin"), c.told);
    }
}

}  // namespace
}  // namespace tarvex
