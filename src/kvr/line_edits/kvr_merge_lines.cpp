#include "kvr/line_edits/kvr_merge_lines.h"

#include <algorithm>

#include "kvr/kvr_record_file.h"
#include "kvr/kvr_records.h"
#include "kvr/line_edits/kvr_line_stream.h"
#include "platform/atomic_file.h"
#include "platform/message_box.h"

namespace tarvex::kvr {

bool MergeKvrLines(const std::string& path, int lineNumber) {
    KvrLineStream in(path);
    if (!in.opened()) {
        ShowMessage("Cannot open input KVR file");
        return false;
    }
    AtomicFile out(path);
    if (!out.Open()) {
        ShowMessage("Cannot open temporary file for converting");
        return false;
    }
    RecordWriter writer(out.stream());
    LineHeader header;
    RecordBytes headerBytes, lag, data;
    bool ok = true, found = false, merged = false;
    int32_t headerWrittenBefore = 1;  // HeaderIndex of the header written last

    auto copyData = [&] {
        while (ok && in.NextData(data)) ok = writer.Append(data);
    };
    while (ok && in.NextLine(header, headerBytes, lag)) {
        if (!merged && header.LineNumber() == lineNumber) {
            found = true;
            if (header.IsLastLine()) break;
            const int64_t at = writer.NextRecord();
            ok = writer.Append(headerBytes) && writer.Append(lag);
            copyData();
            LineHeader next;
            RecordBytes nextBytes, nextLag;
            if (!ok || !in.NextLine(next, nextBytes, nextLag)) break;
            copyData();
            LineHeader joined = header;
            joined.lastDataIndex = next.lastDataIndex - 2;
            joined.nextHeaderIndex = next.IsLastLine() ? joined.headerIndex : next.nextHeaderIndex - 2;
            RecordBytes joinedBytes = EncodeLineHeader(joined, Filler::Blanks);
            std::copy(headerBytes.begin() + 28, headerBytes.end(), joinedBytes.begin() + 28);
            ok = ok && writer.WriteAt(at, joinedBytes);
            headerWrittenBefore = joined.headerIndex;
            merged = true;
            continue;
        }
        if (merged) {
            header.lagIndex -= 2;
            header.lastDataIndex -= 2;
            header.nextHeaderIndex -= 2;
            header.headerIndex -= 2;
            if (header.prevHeaderIndex > 1) header.prevHeaderIndex = headerWrittenBefore;
            // Only the indices move; the filler stays the file's own.
            RecordBytes moved = EncodeLineHeader(header, Filler::Blanks);
            std::copy(headerBytes.begin() + 28, headerBytes.end(), moved.begin() + 28);
            headerBytes = moved;
        }
        ok = writer.Append(headerBytes) && writer.Append(lag);
        headerWrittenBefore = header.headerIndex;
        copyData();
    }
    if (in.damaged()) {
        out.Abandon();
        ShowMessage(DamagedKvrMessage(path), MsgIcon::Stop);
        return false;
    }
    if (ok && !merged) {
        out.Abandon();
        ShowMessage(found ? std::string("CANNOT MERGE THE LAST LINE")
                          : "Line " + std::to_string(lineNumber) + " is not in the KVR file " + path);
        return false;
    }
    if (!ok || !out.Commit()) {
        out.Abandon();
        ShowMessage("Cannot open temporary file for converting\n" + out.errorText(), MsgIcon::Stop);
        return false;
    }
    return true;
}

}  // namespace tarvex::kvr
