#include "kvr/line_edits/kvr_split_line.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kvr/kvr_record_file.h"
#include "kvr/kvr_records.h"
#include "kvr/line_edits/kvr_line_stream.h"
#include "platform/atomic_file.h"
#include "platform/message_box.h"

namespace tarvex::kvr {

namespace {

constexpr const char* kOutOfRange = "Selected fiducial number exceeds the available range";

// The header with new indices and the filler bytes of the original record.
RecordBytes Reindexed(const LineHeader& header, const RecordBytes& original) {
    RecordBytes bytes = EncodeLineHeader(header, Filler::Blanks);
    std::copy(original.begin() + 28, original.end(), bytes.begin() + 28);
    return bytes;
}

}  // namespace

bool SplitKvrLine(const std::string& path, int lineNumber, int firstFiducial, int newNumber) {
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
    bool ok = true, found = false, split = false;
    int32_t headerWrittenBefore = 1;  // HeaderIndex of the header written last
    const double cutAt = static_cast<double>(firstFiducial) - 1.0;

    while (ok && !found && in.NextLine(header, headerBytes, lag)) {
        if (header.LineNumber() == lineNumber && header.DataRecordCount() > 0) {
            found = true;
            break;
        }
        ok = writer.Append(headerBytes) && writer.Append(lag);
        headerWrittenBefore = header.headerIndex;
        while (ok && in.NextData(data)) ok = writer.Append(data);
    }
    if (found && ok) {
        const LineHeader a = header;
        const RecordBytes aBytes = headerBytes;
        const int64_t h = writer.NextRecord();
        ok = writer.Append(aBytes) && writer.Append(lag);
        int64_t lastOfA = h + 1;  // the LAG record while A holds no data
        int64_t newAt = -1;
        while (ok && in.NextData(data)) {
            const double fiducial = DecodeDataRecord(data)[kFiducial];
            if (newAt < 0 && fiducial >= cutAt) {
                if (fiducial == cutAt) {
                    ok = writer.Append(data);
                    lastOfA = writer.NextRecord() - 1;
                }
                newAt = writer.NextRecord();
                ok = ok && writer.Append(aBytes) && writer.Append(lag);  // the header is rewritten below
                if (fiducial != cutAt) ok = ok && writer.Append(data);
                continue;
            }
            ok = writer.Append(data);
            if (newAt < 0) lastOfA = writer.NextRecord() - 1;
        }
        const bool emptyPart = newAt < 0 || lastOfA == h + 1 || writer.NextRecord() == newAt + 2;
        if (ok && !in.damaged() && emptyPart) {
            out.Abandon();
            ShowMessage(kOutOfRange);
            return false;
        }
        LineHeader kept = a;
        kept.lastDataIndex = static_cast<int32_t>(lastOfA);
        kept.nextHeaderIndex = static_cast<int32_t>(newAt);
        LineHeader added = a;
        char text[32];
        std::snprintf(text, sizeof text, "%-8d", newNumber);
        std::memcpy(added.lineText.data(), text, added.lineText.size());
        added.headerIndex = static_cast<int32_t>(newAt);
        added.lagIndex = added.headerIndex + 1;
        added.lastDataIndex = a.lastDataIndex + 2;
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
        ok = writer.Append(Reindexed(header, headerBytes)) && writer.Append(lag);
        headerWrittenBefore = header.headerIndex;
        while (ok && in.NextData(data)) ok = writer.Append(data);
    }
    if (in.damaged()) {
        out.Abandon();
        ShowMessage(DamagedKvrMessage(path), MsgIcon::Stop);
        return false;
    }
    if (ok && !split) {
        out.Abandon();
        ShowMessage("Line " + std::to_string(lineNumber) + " is not in the KVR file " + path);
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
