/*
 * Copies the database line by line into the rewrite, joining the wanted line with the one after it
 * on the way. The second line's header and LAG record are dropped, so the indices behind them fall
 * by two. The new file takes the database's place only through Finish at the end.
 */
#include "kvr/line_edits/kvr_merge_lines.h"

#include "kvr/line_edits/kvr_line_stream.h"
#include "model/records/kvr_records.h"

namespace tarvex::kvr {

bool MergeKvrLines(const std::string& path, int lineNumber) {
    KvrRewrite rewrite(path);
    if (!rewrite.Begin()) return false;
    KvrLineStream& in = rewrite.in();
    RecordWriter& writer = rewrite.writer();
    LineHeader header;
    RecordBytes headerBytes, lag;
    bool ok = true, found = false, merged = false;
    int32_t headerWrittenBefore = 1;  // HeaderIndex of the header written last

    while (ok && in.NextLine(header, headerBytes, lag)) {
        if (!merged && header.LineNumber() == lineNumber) {
            found = true;
            // nothing left out: the database's last line has no next line to merge with
            if (header.IsLastLine()) break;
            // The old header holds this place until the next line has been read and its indices
            // are known; WriteAt then overwrites it.
            const int64_t at = writer.NextRecord();
            ok = writer.Append(headerBytes) && writer.Append(lag) && rewrite.CopyData();
            LineHeader next;
            RecordBytes nextBytes, nextLag;
            if (!ok || !in.NextLine(next, nextBytes, nextLag)) break;
            ok = rewrite.CopyData();
            LineHeader joined = header;
            // With headers at 10 and 15 and the second line's data ending at 20, the joined data
            // end at 18.
            joined.lastDataIndex = next.lastDataIndex - 2;
            joined.nextHeaderIndex =
                next.IsLastLine() ? joined.headerIndex : next.nextHeaderIndex - 2;
            ok = ok && writer.WriteAt(at, Reindexed(joined, headerBytes));
            headerWrittenBefore = joined.headerIndex;
            merged = true;
            // nothing left out: the merged line is written whole above
            continue;
        }
        // Own and next index drop together, so a last line, whose next index is its own header,
        // still points at itself.
        if (merged) {
            header.lagIndex -= 2;
            header.lastDataIndex -= 2;
            header.nextHeaderIndex -= 2;
            header.headerIndex -= 2;
            if (header.prevHeaderIndex > 1) header.prevHeaderIndex = headerWrittenBefore;
            headerBytes = Reindexed(header, headerBytes);
        }
        ok = writer.Append(headerBytes) && writer.Append(lag) && rewrite.CopyData();
        headerWrittenBefore = header.headerIndex;
    }
    // A damaged file goes on to Finish, which tells the damage instead of a missing line.
    if (ok && !merged && !in.damaged()) {
        if (found) return rewrite.Refuse("CANNOT MERGE THE LAST LINE");
        return rewrite.RefuseMissingLine(lineNumber);
    }
    return rewrite.Finish(ok);
}

}  // namespace tarvex::kvr
