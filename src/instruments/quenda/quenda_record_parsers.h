// The record parsers of the Quenda NT logs, one per file kind. Each takes one record as the
// record reader cut it (line records keep their CR and LF) and, when the record is of its
// form, gives the values and where the logger's date and time texts start in the record.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex {

constexpr int kQuendaMaxValues = 1544;

struct QuendaValues {
    double values[kQuendaMaxValues] = {};
    int count = 0;
    std::size_t datePos = std::string::npos;
    std::size_t timePos = std::string::npos;
    // A parser that reads the stamp itself (a GPS pattern) gives its texts instead.
    std::string dateText, timeText;
    // The values whose field is not a number (held as 0, flagged in their reading), and why
    // the first of them is not one.
    std::vector<int> notNumbers;
    std::string notNumberReason;
    // Why a record of the parser's form is no record (a line number that is not a number):
    // the parser gives 0 and the load tells this.
    std::string fault;

    // Appends a value while there is room; false when full.
    bool Add(double v) {
        if (count >= kQuendaMaxValues) return false;
        values[count++] = v;
        return true;
    }
    // Appends the number of a value's field, or a flagged value when the field holds none
    // (see FileNumber); a `tagged` field may start with a tag before its number ("V1.5").
    // False when full.
    bool AddField(std::string_view field, bool tagged = false);
    // Back to no values, no stamp and no fault.
    void Clear();
};

// What a GR-800 record's layout gave, for naming the channels.
struct QuendaHexLayout {
    int longForm = 0;
    int extraBlocks = 0;
    int values24 = 0;
};

// "A" and a digit, then numbers each followed by the next letter; each number / 100000.
int ParseLetterSeparatedRecord(const std::string& record, QuendaValues& out);
// A gamma spectrometer's binary record: "UU", a header of 32 words (eight 32-bit counters
// in its second half), then 256-byte blocks of 128 counts, closed by a zero 16-bit running
// sum within `limit` bytes; the time stamp text follows.
int ParseGammaBinaryRecord(const std::string& record, std::size_t limit, QuendaValues& out);
// Comma-separated numbers; rejects GPS sentences, T-460 "$" records, " * Fish" records and
// records with a byte above 0x7F within the first `limit` bytes.
int ParseCsvRecord(const std::string& record, std::size_t limit, QuendaValues& out);
// "START LINE n [v]" or "STOP LINE n [v]": 0 or 1, n, v (0 when absent).
int ParseLineMarkerRecord(const std::string& record, QuendaValues& out);
// A GR-800 hexadecimal record with its check digit; the layout is given when not null.
int ParseHexRecord(const std::string& record, QuendaValues& out, QuendaHexLayout* layout);
// Every number written before the date.
int ParseNumbersBeforeDate(const std::string& record, QuendaValues& out);
// A T-460 record: Excess-3 coded, else a "$" record read as comma-separated or as numbers.
int ParseT460Record(const std::string& record, QuendaValues& out);
// An EM61 record: "T" (else "t", else "M"), a mode byte, two 5-character numbers scaled by
// the mode.
int ParseEm61Record(const std::string& record, QuendaValues& out);
// Every run of digits and "." after the record's second blank-separated token.
int ParseAfterSecondToken(const std::string& record, QuendaValues& out);
// A token and two reals: the reals and their difference.
int ParseTwoValueRecord(const std::string& record, QuendaValues& out);
// " * Fish" records with "1=", "2=" and "3=" values.
int ParseFishRecord(const std::string& record, QuendaValues& out);
// The 41-byte EM61 Mark II record: channels 1-4, t, the signed byte x 0.15, milliseconds.
int ParseEm61Mk2Record(const std::string& record, QuendaValues& out);
// The 41-byte high-power record of a 1 x 0.5 m (coil 1) or 1 x 1 m (coil 2) coil.
int ParseEm61Mk2HpRecord(const std::string& record, int coil, QuendaValues& out);
// A GEM300 data record: the channels after the second comma up to the mark field.
int ParseGemRecord(const std::string& record, QuendaValues& out);
// The GEM300 header record names its channels.
bool IsGemHeaderRecord(const std::string& record);

}  // namespace tarvex
