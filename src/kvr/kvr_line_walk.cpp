/*
 * Builds the list of a database's lines by hopping from one line header to the next. WalkKvrLines
 * reads each header and the LAG record behind it, and on request the two records that bound the
 * line's data. The helpers turn record numbers into reads and record bytes into display text. The
 * reads share one file position, and a failed header read ends the walk with the lines gathered so
 * far.
 */
#include "kvr/kvr_line_walk.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "kvr/kvr_record_file.h"
#include "model/numeric/trunc_to_int.h"

namespace tarvex::kvr {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Record numbers count from 1, so a chain index of 0 or less is refused before any seek. On
// success the file stands right behind the record, where the walk goes on to read the LAG record.
bool ReadRecordAt(std::FILE* file, int64_t recordNumber, bool oldFormat, RecordBytes& bytes) {
    if (recordNumber < 1) return false;
    if (fseeko(file, RecordOffset(recordNumber, oldFormat), SEEK_SET) != 0) return false;
    return ReadRecord(file, bytes);
}

// The modify list shows the LAG text from byte 4 when byte 3 is the usual blank.
std::string LagTextOf(const RecordBytes& lag) {
    char text[kRecordSize] = {};
    std::memcpy(text, lag.data(), kRecordSize - 1);  // cut at byte 63
    const char* from = text[3] == ' ' ? text + 4 : text + 3;
    std::string shown(from);
    // The converter pads with blanks; a list shows none of them.
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    return shown;
}

}  // namespace

std::string LineTextOf(const LineHeader& header) {
    const char* text = header.lineText.data();
    return std::string(text, strnlen(text, header.lineText.size()));
}

std::string ListedLineText(const KvrLine& line) {
    const std::size_t first = line.text.find_first_not_of(' ');
    // Text of blanks alone gives an empty string; substr with npos as its start would throw. For "
    // 12 " the first place kept is 2 and the last 3, so 2 characters are taken.
    if (first == std::string::npos) return {};
    return line.text.substr(first, line.text.find_last_not_of(' ') - first + 1);
}

KvrLineList WalkKvrLines(const std::string& path, bool withFiducials) {
    KvrLineList list;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return list;
    list.opened = true;
    RecordBytes bytes;
    if (!ReadRecord(file.get(), bytes)) return list;
    list.oldFormat = IsOldFormatFileHeader(bytes);

    int64_t headerRecord = 1;
    // A damaged chain could point backwards for ever: no file holds more lines than records.
    const int64_t guard = 1 + [&] {
        // This leaves the file at its end, which the walk does not mind, as ReadRecordAt seeks
        // from the start of the file.
        std::fseek(file.get(), 0, SEEK_END);
        return static_cast<int64_t>(ftello(file.get())) / kRecordSize;
    }();
    for (int64_t n = 0; n < guard; ++n) {
        if (!ReadRecordAt(file.get(), headerRecord, list.oldFormat, bytes)) break;
        KvrLine line;
        line.header = DecodeLineHeader(bytes);
        line.text = LineTextOf(line.header);
        line.number = line.header.LineNumber();
        if (ReadRecord(file.get(), bytes)) line.lagText = LagTextOf(bytes);
        // The old format's last line ends one record before its real last record.
        const int64_t lastRecord = static_cast<int64_t>(line.header.lastDataIndex) +
                                   (list.oldFormat && line.header.IsLastLine() ? 1 : 0);
        line.hasData = lastRecord > line.header.lagIndex;
        if (withFiducials && line.hasData) {
            RecordBytes first, last;
            // An old file's last line may lack the record past its counted end; the counted one is
            // then read instead.
            const bool lastRead =
                ReadRecordAt(file.get(), lastRecord, list.oldFormat, last) ||
                ReadRecordAt(file.get(), line.header.lastDataIndex, list.oldFormat, last);
            if (lastRead && ReadRecordAt(file.get(), int64_t{line.header.lagIndex} + 1,
                                         list.oldFormat, first)) {
                line.firstFiducial = TruncToInt(DecodeDataRecord(first)[kFiducial]);
                line.lastFiducial = TruncToInt(DecodeDataRecord(last)[kFiducial]);
            } else {
                line.hasData = false;
            }
        }
        const bool lastLine = line.header.IsLastLine();
        headerRecord = line.header.nextHeaderIndex;
        list.lines.push_back(std::move(line));
        // nothing left out: the database's last line
        if (lastLine) break;
    }
    return list;
}

KvrLineList LoadLineList(const std::string& path) {
    // Fiducials are asked for because only then does a line whose bounding records cannot be read
    // lose hasData, and so drop out below.
    KvrLineList list = WalkKvrLines(path, true);
    std::erase_if(list.lines, [](const KvrLine& line) { return !line.hasData; });
    return list;
}

}  // namespace tarvex::kvr
