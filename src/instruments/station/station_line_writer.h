// Writes the lines of the T-430 ASCII station file (.stn): one record per line, CR LF
// ends every line. Every writer of station files (dump decoders, converters, the save
// path) goes through these functions so that the layouts stay identical byte for byte.
// Numbers are formatted in the C locale.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tarvex {

// Record tags of the station format.
enum StationTag : unsigned {
    kTagReading = 0,
    kTagMark = 3,
    kTagDiscontinuity = 6,
    kTagPause = 9,
    kTagUnpause = 12,
    kTagSerialText = 21,
    kTagQlx = 30,
    kTagFieldNote = 33,
    kTagSurveyHeader = 99,
};

// Fixed columns line fields up for reading by eye; minimum spacing keeps files small.
enum class StationLayout { FixedColumns, MinimumSpacing };

// Time of day and date of a record as written: two-digit fields, hundredths of a second;
// the year has two digits up to 2050 and is whole from 2051 (see DateTextYear).
struct StationTime {
    int hour = 0, minute = 0, second = 0, hundredths = 0;
    int month = 1, day = 1, year = 0;
};

// The time and date fields of a time code in a two-digit base year; hundredths are the
// rounded milliseconds cut to hundredths.
StationTime StationTimeOf(double timeCode, int baseYear);
// StationTimeOf for a run of time codes, most on the same day as the one before: the
// calendar is worked out again only when the day changes.
class StationTimeCache {
public:
    StationTime Of(double timeCode, int baseYear);

private:
    bool m_valid = false;
    std::uint32_t m_day = 0;
    int m_baseYear = 0;
    StationTime m_time;
};

// Tag 0: two field values in nT and the status byte.
void AppendReadingLine(std::string& out, StationLayout layout, double value1, double value2,
                       const StationTime& time, unsigned status);
// AppendReadingLine(out, layout, value1 / 1000.0, value2 / 1000.0, time, status) for values
// held in whole thousandths, as dumps hold them.
void AppendReadingLineThousandths(std::string& out, StationLayout layout, std::int32_t value1,
                                  std::int32_t value2, const StationTime& time, unsigned status);
// Tag 0 in fixed columns with each value given as text: "%10.3lf" of a value, or
// kFlaggedValueText for a deleted one.
void AppendReadingTextLine(std::string& out, std::string_view value1, std::string_view value2,
                           const StationTime& time, unsigned status);
// A reading value in the text form of fixed-column lines.
std::string FixedColumnValue(double value);
// The same text for a value given in thousandths (FixedColumnValue(thousandths / 1000.0)),
// made from the integer when the thousandths are whole, in text's storage.
struct FixedColumnText {
    std::array<char, 40> digits;
    std::string general;  // values too big or not whole
};
std::string_view FixedColumnThousandths(double thousandths, FixedColumnText& text);
// What a deleted value is written as: readers take it as a flagged value.
inline constexpr std::string_view kFlaggedValueText = "\"\"";

struct StationMark {
    unsigned tag = kTagMark;  // 3, or 6 for a discontinuity
    double x = 0, y = 0;      // metres (or degrees)
    long counter = 0;         // readings since the previous mark
    long line = 0, mark = 0;
    unsigned flag = 0;
    long discontinuity = 0;  // written for tag 6 only
};
// Tags 3 and 6. decimals is 3 (the format's own) or 2 (positions from converters that keep
// centimetres).
void AppendMarkLine(std::string& out, StationLayout layout, const StationMark& mark,
                    const StationTime& time, int decimals = 3);

// Tags 9 and 12. The minimum-spacing pause line begins with a blank unless
// leadingBlank is false.
void AppendPauseLine(std::string& out, StationLayout layout, unsigned tag, const StationTime& time,
                     bool leadingBlank = true);

// Serial word and channel that version 3 dumps add to serial text lines.
struct StationSerialFields {
    int word = 0;
    int channel = 0;
};
// Tags 21 and 33: the text as received (without CR or LF), then time and date.
void AppendTextLine(std::string& out, StationLayout layout, unsigned tag, std::string_view text,
                    const StationTime& time, const StationSerialFields* serial = nullptr);
// A serial-text record written back as it was read: the tag, then the record's text as
// the reader kept it (text, time, date and whatever followed).
void AppendSerialTextLine(std::string& out, std::string_view record);

// A resistivity-array geometry note: "TRSV" and its four numbers.
void AppendTrsvLine(std::string& out, unsigned tag, const double values[4],
                    const StationTime& time);

// Tag 30: a multi-value resistivity reading, each value followed by its flag token 0; a value
// flagged (as many flags as values, or none) is written as kFlaggedValueText.
void AppendQlxLine(std::string& out, std::span<const double> values, std::span<const bool> flagged,
                   const StationTime& time);

// Tag 30 as saved from a document: one value per receiver in fixed columns, a flagged value
// written as kFlaggedValueText. flagged (nonzero = deleted) may be empty.
void AppendReceiverReadingLine(std::string& out, std::span<const double> values,
                               std::span<const int> flagged, const StationTime& time);

// Tag 99: survey type, coordinate flag and, when given, the sample interval in seconds.
void AppendSurveyHeaderLine(std::string& out, int surveyType, int geographic,
                            const double* sampleInterval = nullptr);

// The optional first line of files from Aurix instruments.
void AppendAurixLine(std::string& out, int method);

}  // namespace tarvex
