#include "kvr/kvr_old_format.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "kvr/kvr_record_file.h"
#include "model/records/kvr_records.h"
#include "platform/atomic_file.h"
#include "platform/message_box.h"

namespace tarvex::kvr {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Record number of the last line header of an old-format file, 0 when the chain breaks.
int64_t FindLastHeader(std::FILE* file, int64_t recordCount) {
    int64_t k = 1;
    RecordBytes bytes;
    for (int64_t n = 0; n <= recordCount; ++n) {
        if (k < 1 || fseeko(file, RecordOffset(k, true), SEEK_SET) != 0 || !ReadRecord(file, bytes))
            return 0;
        const LineHeader header = DecodeLineHeader(bytes);
        // nothing left out: the last line's header is found
        if (header.IsLastLine()) return k;
        k = header.nextHeaderIndex;
    }
    return 0;
}

}  // namespace

bool IsOldFormatFile(const std::string& path) {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    RecordBytes bytes;
    return file && ReadRecord(file.get(), bytes) && IsOldFormatFileHeader(bytes);
}

bool ConvertKvrToNewFormat(const std::string& path) {
    FilePtr in(std::fopen(path.c_str(), "rb"));
    RecordBytes bytes;
    if (!in || !ReadRecord(in.get(), bytes)) {
        ShowMessage("Cannot open input KVR file " + path);
        return false;
    }
    std::fseek(in.get(), 0, SEEK_END);
    const int64_t fileSize = ftello(in.get());
    // A chain of line headers that breaks before its last line (a file cut short, or no
    // line at all) cannot be converted: the database would lose its end without a word.
    const int64_t lastHeader = FindLastHeader(in.get(), fileSize / kRecordSize);
    if (lastHeader == 0) {
        ShowMessage(fileSize <= kRecordSize
                        ? "The KVR file " + path + " holds no lines: there is nothing to convert."
                        : "The KVR file " + path +
                              " is damaged: its line headers do not match its records.",
                    MsgIcon::Stop);
        return false;
    }

    AtomicFile out(path);
    out.EditsInPlace();
    if (!out.Open()) {
        ShowMessage("Cannot open temporary file for converting\n" + out.errorText());
        return false;
    }
    // Everything after the file header moves up one record; only the last header changes.
    const int64_t patchAt = RecordOffset(lastHeader, false);
    fseeko(in.get(), kRecordSize, SEEK_SET);
    std::vector<uint8_t> buffer(kRecordSize * 4096);
    int64_t written = 0;
    for (;;) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in.get());
        if (got == 0) break;
        if (patchAt >= written && patchAt + kRecordSize <= written + static_cast<int64_t>(got)) {
            RecordBytes header;
            std::copy_n(buffer.begin() + (patchAt - written), kRecordSize, header.begin());
            LineHeader h = DecodeLineHeader(header);
            ++h.lastDataIndex;
            const RecordBytes patched = EncodeLineHeader(h, Filler::Blanks);
            // The filler bytes stay as they were; only the index moves.
            std::copy_n(patched.begin() + 12, 4, buffer.begin() + (patchAt - written) + 12);
        }
        if (!out.WriteBytes(buffer.data(), got)) break;
        written += static_cast<int64_t>(got);
    }
    if (!out.errorText().empty()) {  // a write failed: the disk is full, say
        out.Abandon();
        ShowMessage("Cannot open temporary file for converting\n" + out.errorText());
        return false;
    }
    if (std::ferror(in.get()) || written != fileSize - kRecordSize) {
        out.Abandon();
        ShowMessage("Cannot open input KVR file " + path);
        return false;
    }
    if (!out.Commit()) {
        ShowMessage("Cannot open temporary file for converting\n" + out.errorText());
        return false;
    }
    return true;
}

bool EnsureNewFormat(const std::string& path, ConversionAsker asker) {
    if (!IsOldFormatFile(path)) return true;
    const char* question = asker == ConversionAsker::CurrentFile
                               ? "Current KVR file has old format - convert to new format now?"
                               : "Selected KVR file has old format - convert to new format now?";
    if (ShowMessage(question, MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes) {
        ShowMessage("Cannot run KVR tools with KVR old format file!");
        return false;
    }
    return ConvertKvrToNewFormat(path);
}

}  // namespace tarvex::kvr
