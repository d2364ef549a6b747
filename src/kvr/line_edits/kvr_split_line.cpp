/*
 * Copies lines unchanged up to the one to split, writes that line's data records as two parts with
 * a new header and LAG record between them, then copies the rest with their indices raised by two.
 * Both parts start with the old header's bytes, which are overwritten once the cut and the end of
 * the data are known. A refusal returns before Finish, which alone replaces the database.
 */
#include "kvr/line_edits/kvr_split_line.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kvr/line_edits/kvr_line_stream.h"
#include "model/records/kvr_records.h"

namespace tarvex::kvr {

namespace {

constexpr const char* kOutOfRange = "Selected fiducial number exceeds the available range";

}  // namespace

bool SplitKvrLine(const std::string& path, int lineNumber, int firstFiducial, int newNumber) {
    KvrRewrite rewrite(path);
    if (!rewrite.Begin()) return false;
    KvrLineStream& in = rewrite.in();
    RecordWriter& writer = rewrite.writer();
    LineHeader header;
    RecordBytes headerBytes, lag;
    bool ok = true, found = false, split = false;
    int32_t headerWrittenBefore = 1;  // HeaderIndex of the header written last
    // With firstFiducial 100 the cut is at 99: a record at exactly 99 ends the first part, while
    // one at 99.5 opens the second.
    const double cutAt = static_cast<double>(firstFiducial) - 1.0;

    while (ok && !found && in.NextLine(header, headerBytes, lag)) {
        // A line of this number without data records is copied like the others, and the search
        // goes on to a later one.
        if (header.LineNumber() == lineNumber && header.DataRecordCount() > 0) {
            found = true;
            // nothing left out: the line to split is found, and read on below
            break;
        }
        ok = writer.Append(headerBytes) && writer.Append(lag) && rewrite.CopyData();
        headerWrittenBefore = header.headerIndex;
    }
    if (found && ok) {
        const LineHeader a = header;
        const RecordBytes aBytes = headerBytes;
        const int64_t h = writer.NextRecord();
        ok = writer.Append(aBytes) && writer.Append(lag);
        int64_t lastOfA = h + 1;  // the LAG record while A holds no data
        int64_t newAt = -1;
        KvrRecord record = in.NewRecord();
        while (ok && in.NextData(record)) {
            const RecordBytes& data = record.Data();
            record.Keep();  // written to one part or the other
            const double fiducial = DecodeDataRecord(data)[kFiducial];
            // Only the first record to reach the cut opens the new part; those after it follow in
            // file order, even if their fiducial drops below the cut again.
            if (newAt < 0 && fiducial >= cutAt) {
                if (fiducial == cutAt) {
                    ok = writer.Append(data);
                    lastOfA = writer.NextRecord() - 1;
                }
                newAt = writer.NextRecord();
                ok = ok && writer.Append(aBytes) &&
                     writer.Append(lag);  // the header is rewritten below
                if (fiducial != cutAt) ok = ok && writer.Append(data);
                continue;
            }
            ok = writer.Append(data);
            if (newAt < 0) lastOfA = writer.NextRecord() - 1;
        }
        // In turn: no record reached the cut, the first part ends at its LAG record, or the second
        // holds nothing behind its own.
        const bool emptyPart = newAt < 0 || lastOfA == h + 1 || writer.NextRecord() == newAt + 2;
        if (ok && !in.damaged() && emptyPart) return rewrite.Refuse(kOutOfRange);
        LineHeader kept = a;
        kept.lastDataIndex = static_cast<int32_t>(lastOfA);
        kept.nextHeaderIndex = static_cast<int32_t>(newAt);
        LineHeader added = a;
        char text[32];
        std::snprintf(text, sizeof text, "%-8d", newNumber);
        std::memcpy(added.lineText.data(), text, added.lineText.size());
        added.headerIndex = static_cast<int32_t>(newAt);
        added.lagIndex = added.headerIndex + 1;
        // With the header at 10, data at 12 to 17 and three records kept, the new header lands at
        // 15 and its data run from 17 to 19.
        added.lastDataIndex = a.lastDataIndex + 2;
        // A last line's next index is its own header; the new part takes over that role, and the
        // kept part points to it.
        added.nextHeaderIndex = a.IsLastLine() ? added.headerIndex : a.nextHeaderIndex + 2;
        added.prevHeaderIndex = a.headerIndex;
        ok = ok && writer.WriteAt(h, Reindexed(kept, aBytes)) &&
             writer.WriteAt(newAt, Reindexed(added, aBytes));
        headerWrittenBefore = added.headerIndex;
        split = true;
    }
    while (ok && split && in.NextLine(header, headerBytes, lag)) {
        header.lagIndex += 2;
        header.lastDataIndex += 2;
        header.nextHeaderIndex += 2;
        header.headerIndex += 2;
        if (header.prevHeaderIndex > 1) header.prevHeaderIndex = headerWrittenBefore;
        ok = writer.Append(Reindexed(header, headerBytes)) && writer.Append(lag) &&
             rewrite.CopyData();
        headerWrittenBefore = header.headerIndex;
    }
    if (ok && !split && !in.damaged()) return rewrite.RefuseMissingLine(lineNumber);
    return rewrite.Finish(ok);
}

}  // namespace tarvex::kvr
