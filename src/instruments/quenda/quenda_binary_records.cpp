// The parsers of the logger's binary records: gamma spectra and EM61 Mark II records.
#include <algorithm>
#include <cstdint>

#include "import/em61/em61_mk2_record.h"
#include "import/stamp_walk_back.h"
#include "instruments/quenda/quenda_record_parsers.h"

namespace tarvex {
namespace {

// Reads two bytes with the low one first, so 0x34 0x12 gives 0x1234. The caller has to make sure
// that at + 1 lies inside the record.
unsigned Word(const std::string& r, std::size_t at) {
    return static_cast<unsigned char>(r[at]) | (static_cast<unsigned char>(r[at + 1]) << 8);
}

// The stamp of the text part that starts at `from`: stepping back from its last "/" and ":".
bool TextStamp(const std::string& record, std::size_t from, QuendaValues& out) {
    const std::string_view text = std::string_view(record).substr(from);
    const std::size_t date = WalkBackToStampField(text, '/');
    const std::size_t time = WalkBackToStampField(text, ':');
    if (date == std::string_view::npos || time == std::string_view::npos) return false;
    out.datePos = from + date;
    out.timePos = from + time;
    return true;
}

int Em61Mk2Values(const std::string& record, int model, QuendaValues& out) {
    if (record.size() < static_cast<std::size_t>(kEm61Mk2LogRecordSize)) return 0;
    double values[kEm61Mk2Values];
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(record.data());
    if (!DecodeEm61Mk2ForModel(bytes, Em61Mk2RecordSize(), values, model)) return 0;
    out.count = 0;
    for (int i = 1; i < kEm61Mk2Values; ++i) out.Add(values[i]);
    // The record is cut to its fixed length first, so that a slash or colon behind it cannot be
    // taken for the stamp.
    return TextStamp(record.substr(0, kEm61Mk2LogRecordSize), kEm61Mk2DateOffset, out) ? 1 : 0;
}

}  // namespace

// The record's own checksum marks its end. The 16-bit words of the header and of block after block
// are added up, and the spectrum is complete once the low 16 bits of the sum are 0; the stamp is
// looked for behind that point. A record with one block gives 8 header values and 128 block
// values. Reaching `limit` or the end of the record first gives 0.
int ParseGammaBinaryRecord(const std::string& record, std::size_t limit, QuendaValues& out) {
    constexpr std::size_t kHeader = 64, kBlock = 256;
    if (record.size() < kHeader + kBlock || record[0] != 'U' || record[1] != 'U') return 0;
    const std::size_t end = std::min(limit, record.size());
    unsigned sum = 0;
    for (std::size_t at = 0; at < kHeader; at += 2) sum += Word(record, at);
    out.count = 0;
    for (std::size_t at = 32; at < kHeader; at += 4)
        out.Add(static_cast<double>(Word(record, at) | (Word(record, at + 2) << 16)));
    std::size_t at = kHeader;
    bool closed = false;
    while (at + kBlock <= end) {
        for (std::size_t w = at; w < at + kBlock; w += 2) {
            sum += Word(record, w);
            out.Add(static_cast<double>(Word(record, w)));
        }
        at += kBlock;
        if ((sum & 0xFFFF) == 0) {
            closed = true;
            break;
        }
    }
    if (!closed) return 0;
    const std::size_t slash = record.find('/', at);
    // Both fields are taken to begin two characters before their first separator, as in 03/14 or
    // 09:26; the test also keeps the subtraction below from reaching back into the last block.
    if (slash == std::string::npos || slash < at + 2) return 0;
    const std::size_t colon = record.find(':', at);
    if (colon == std::string::npos || colon < at + 2) return 0;
    out.datePos = slash - 2;
    out.timePos = colon - 2;
    return 1;
}

int ParseEm61Mk2Record(const std::string& record, QuendaValues& out) {
    return Em61Mk2Values(record, kEm61Standard, out);
}

int ParseEm61Mk2HpRecord(const std::string& record, int coil, QuendaValues& out) {
    return Em61Mk2Values(record, coil == 1 ? kEm61HighPowerHalf : kEm61HighPowerFull, out);
}

}  // namespace tarvex
