/*
 * Converts a text file of columns into a database of numbered fixed records, one header and one
 * lag record before the data rows of each survey line. ConvertColumnsToKvr reads row by row, and a
 * changed line number closes the current line and opens the next. A header needs the index of its
 * line's last row, so it is first written provisionally and later overwritten in place. Progress
 * and cancel go through one process-wide hook, which must be set before a conversion and cleared
 * after it.
 */
#include "kvr/surfer_to_kvr/columns_to_kvr.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

#include "kvr/kvr_record_file.h"
#include "kvr/surfer_to_kvr/column_tokens.h"
#include "model/records/kvr_records.h"
#include "platform/output_set.h"

namespace tarvex::kvr {

namespace {

struct ProgressHook {
    IProgress* progress = nullptr;
    int64_t totalSize = 0;
};

// One instance serves the whole process, without locking, so conversions running at the same time
// would share it.
ProgressHook& Hook() {
    static ProgressHook hook;
    return hook;
}

// False when the reading is to stop: no input size to measure against, or a confirmed
// cancel.
bool GoOnAfter(int64_t bytesRead) {
    const ProgressHook& hook = Hook();
    if (!hook.progress) return true;
    if (hook.totalSize == 0) return false;
    // The cancel is asked for before the new position is reported, so a request raised by that
    // report is seen at the next line. The last line has no next one, hence the extra check after
    // the reading loop.
    if (hook.progress->CancelAsked()) return false;
    hook.progress->SetPos(static_cast<int>(bytesRead * 100 / hook.totalSize));
    return true;
}

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// A unit letter after the number ("12.5m") is dropped; the rest reads in the C locale.
double NumberOf(std::string_view token) {
    if (!token.empty() && !std::isdigit(static_cast<unsigned char>(token.back())))
        token.remove_suffix(1);
    return LeadingNumber(std::string(token));
}

// "h:m:s" as h * 10000 + m * 100 + s.
double HhmmssOf(std::string_view token) {
    // Parts that are absent stay 0: "13:05" gives 130500 and "13:05:07.25" gives 130507.25.
    double parts[3] = {0.0, 0.0, 0.0};
    for (int p = 0; p < 3; ++p) {
        const std::size_t colon = token.find(':');
        parts[p] = NumberOf(token.substr(0, colon));
        if (colon == std::string_view::npos) break;
        token.remove_prefix(colon + 1);
    }
    return parts[0] * 10000.0 + parts[1] * 100.0 + parts[2];
}

// A first line of digits only (its last character aside) is data; anything else names the
// columns.
bool IsDataLine(std::string_view trimmed) {
    // Lines of fewer than two characters, an empty one included, count as data.
    if (trimmed.size() < 2) return true;
    for (std::size_t i = 0; i + 1 < trimmed.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(trimmed[i]))) return false;
    return true;
}

std::array<char, 8> LineText(double lineNumber) {
    char text[64];
    // The number is right-aligned in at least eight characters, so the copy always has eight to
    // take: 12 becomes six blanks and "12". A longer number keeps its first eight characters.
    std::snprintf(text, sizeof text, "%8.0f", lineNumber);
    std::array<char, 8> out;
    std::memcpy(out.data(), text, out.size());
    return out;
}

}  // namespace

// The pointer is borrowed, so the caller must clear it before the object goes away.
void SetColumnsToKvrProgress(IProgress* progress, int64_t totalSize) {
    Hook().progress = progress;
    Hook().totalSize = progress ? totalSize : 0;
}

int ConvertColumnsToKvr(const std::string& inputPath, const std::string& outputPath,
                        const int* mapping, int columns, int lineColumn, std::string& message) {
    // Turns the mapping round: source[f] is the text column that feeds field f, or -1 for none.
    // When two columns name the same field, the later one wins.
    std::array<int, kDataFieldCount> source;
    source.fill(-1);
    for (int i = 0; i < columns; ++i)
        if (mapping[i] >= 1 && mapping[i] <= kDataFieldCount) source[mapping[i] - 1] = i;

    std::ifstream in(inputPath, std::ios::binary);
    if (!in) {
        message = "Unable to open input file, " + inputPath + ".\n Please try again.";
        return -1;
    }
    std::string line;
    if (!std::getline(in, line)) {
        message = "Sorry, can't read input file. Please try again.";
        return -1;
    }
    // getline removes the line feed, so one byte is added back to keep the count in step with the
    // file size. A carriage return stays in the line and is trimmed later.
    int64_t bytesRead = static_cast<int64_t>(line.size()) + 1;
    if (IsDataLine(Trim(line))) {
        // clear() drops the end-of-file flag that a one-line input leaves, and the loop below then
        // reads this line again as data.
        in.clear();
        in.seekg(0);
        bytesRead = 0;
    }

    OutputSet out;
    out.AddInput(inputPath);
    out.AddOutput(outputPath);
    if (!out.Open()) {
        message = "Unable to open output file, " + outputPath + ".\n Please try again.\n" +
                  out.errorText();
        return -1;
    }
    RecordWriter writer(out.stream(0));

    LineHeader finished;  // the previous line's header once written
    finished.lineText.fill(' ');
    finished.lagIndex = 2;
    finished.lastDataIndex = 0;
    finished.nextHeaderIndex = 1;
    finished.headerIndex = 1;
    finished.prevHeaderIndex = 1;
    LineHeader current = finished;
    int64_t currentRecord = 1;
    int32_t n = 0;
    // This start value makes a first row with line number 0 look like a change of line, which
    // opens the first header.
    double currentLine = -1.0;
    double fiducialCounter = 1.0;
    bool ok = true;

    // Writes the final header over the provisional one. Take 3 rows in a first line and 2 in a
    // second: the first has header 1, lag 2 and data 3 to 5; the second has header 6, lag 7 and
    // data 8 to 9. The first header then gets last data 5 and next header 6. With n still 0 there
    // is no line to close, and the record written is replaced at once by the first provisional
    // header.
    auto finishCurrent = [&](bool last) {
        current.lineText = LineText(currentLine);
        if (n > 0) {
            current.headerIndex = finished.nextHeaderIndex;
            current.lagIndex = current.headerIndex + 1;
            current.lastDataIndex = n;
            // The last line points to itself as its own next header, as the first does for its
            // previous one.
            current.nextHeaderIndex = last ? current.headerIndex : n + 1;
            current.prevHeaderIndex = finished.lagIndex - 1;
        }
        ok = ok && writer.WriteAt(currentRecord, EncodeLineHeader(current, Filler::Blanks));
        finished = current;
    };
    const RecordBytes lagRecord = EncodeLagRecord(" 0.00" + std::string(56, ' '), Filler::Blanks);

    int dataRecords = 0;
    bool stopped = false;
    while (ok && std::getline(in, line)) {
        bytesRead += static_cast<int64_t>(line.size()) + 1;
        if (!GoOnAfter(bytesRead)) {
            stopped = true;
            // nothing left out: the user stopped the conversion, which says so
            break;
        }
        const std::string_view trimmed = Trim(line);
        if (trimmed.empty()) continue;  // not a record: a blank line
        const std::vector<std::string_view> tokens = ColumnTokens(trimmed);
        // Gives null for an unmapped column and for a row too short to have it. The tokens point
        // into `line`, so they hold only until the next getline.
        auto column = [&](int c) -> const std::string_view* {
            return c >= 0 && c < static_cast<int>(tokens.size()) ? &tokens[c] : nullptr;
        };
        const std::string_view* lineToken = column(lineColumn);
        const double lineNumber = lineToken ? NumberOf(*lineToken) : 0.0;
        if (lineNumber != currentLine) {
            finishCurrent(false);
            LineHeader provisional = current;
            provisional.lineText = LineText(lineNumber);
            // n is the number of the last record written, so the header goes to n + 1, the lag
            // record to n + 2 and the first row right after them.
            currentRecord = n + 1;
            ok = ok &&
                 writer.WriteAt(currentRecord, EncodeLineHeader(provisional, Filler::Blanks)) &&
                 writer.WriteAt(n + 2, lagRecord);
            n += 2;
            currentLine = lineNumber;
        }
        DataRecord record;
        // Fields without a token get a stand-by value: 12 for the time, and the no-value mark for
        // the others. A fiducial with no mapped column counts the rows from 1 and runs on across
        // survey lines.
        for (int f = 0; f < kDataFieldCount; ++f) {
            const std::string_view* token = column(source[f]);
            if (f == kTime)
                record[f] = token ? static_cast<float>(HhmmssOf(*token)) : 12.0f;
            else if (f == kFiducial && source[f] < 0)
                record[f] = static_cast<float>(fiducialCounter);
            else
                record[f] = token ? static_cast<float>(NumberOf(*token)) : kNoValue;
        }
        fiducialCounter += 1.0;
        ok = ok && writer.WriteAt(n + 1, EncodeDataRecord(record));
        ++n;
        ++dataRecords;
    }
    // A Cancel pressed at the last line's report still counts: nothing has been committed.
    if (!stopped && Hook().progress && Hook().progress->CancelAsked()) stopped = true;
    if (ok && dataRecords == 0) {
        out.Stop(RunEnd::Failed, Partial::Drop);
        message = "Sorry, can't read input file. Please try again.";
        return -1;
    }
    // The last header is still provisional at this point. It must be completed before the
    // cancelled branch below, or the kept file would end in a line with unfinished indexes.
    finishCurrent(true);
    out.CountRecord(0, static_cast<std::size_t>(dataRecords));
    // The lines read before a cancel make a complete database of their own: kept, but never
    // over the file the user had.
    if (ok && stopped) {
        out.Stop(RunEnd::Cancelled, Partial::Keep, "The conversion to KVR format was cancelled.");
        message = out.errorText();
        return -1;
    }
    // A write that failed leaves the stream in error, which Finish reports with its reason.
    if (out.Finish() != RunOutcome::Done) {
        message = out.errorText().empty()
                      ? "Unable to open output file, " + outputPath + ".\n Please try again."
                      : out.errorText();
        return -1;
    }
    return 0;
}

}  // namespace tarvex::kvr
