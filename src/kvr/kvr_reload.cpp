// CImportKVR::Reload: the values an external tool wrote into the database, back into the
// document that was read from it.
#include <sys/stat.h>

#include <memory>
#include <vector>

#include "kvr/kvr_import.h"
#include "kvr/kvr_lone_time.h"
#include "kvr/kvr_record_fault.h"
#include "kvr/kvr_record_file.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "model/numeric/trunc_to_int.h"
#include "model/records/kvr_records.h"
#include "model/time/time_code.h"
#include "platform/message_box.h"

namespace tarvex {

namespace {

constexpr int kStatusEvery = 200;
constexpr double kValueScale = 1000.0;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The document line holding the file line's number, searched from the last line down.
int FindDocumentLine(TLineArray& lines, const TGrid& grid, int number) {
    for (int i = grid.GetLastLine(); i >= grid.GetFirstLine() && i >= 0; --i)
        if (lines.GetLineNumber(i) == number) return i;
    return -1;
}

}  // namespace

int CImportKVR::Reload(int allLines, int lineNumber) {
    using namespace kvr;
    if (!m_pDoc || !m_pProgress) return 0;
    SurveyDoc& doc = *m_pDoc;
    if (!doc.m_pLineArray || !doc.m_pGrid || !doc.m_pReadingArray || !doc.m_pPositionArray)
        return 0;
    std::unique_ptr<std::FILE, FileCloser> owned;
    std::FILE* file = m_pFile;
    if (!file) {
        owned.reset(std::fopen(m_strPath.c_str(), "rb"));
        file = owned.get();
    }
    if (!file) return 0;
    m_nChannelCount = kDataFieldCount;
    std::fseek(file, 0, SEEK_SET);

    IProgress& progress = *m_pProgress;
    progress.SetTitle("Loading KVR File...");
    progress.SetRange(0, 100);
    struct stat st {};
    const int64_t recordCount = fstat(fileno(file), &st) == 0 ? st.st_size / kRecordSize : 0;

    TLineArray& lines = *doc.m_pLineArray;
    TReadingArray& readings = *doc.m_pReadingArray;
    TPositionArray& positions = *doc.m_pPositionArray;
    const double scale = doc.m_dCoordScale;

    long k = 0;
    int day = 1;
    float previousTime = -1.0f;
    int64_t headerRecord = 1;
    RecordBytes bytes;
    // Each header is visited once in a sound file; the bound stops a chain that loops.
    for (int64_t visited = 0; visited <= recordCount; ++visited) {
        if (fseeko(file, RecordOffset(headerRecord, false), SEEK_SET) != 0 ||
            !ReadRecord(file, bytes))
            break;
        const LineHeader header = DecodeLineHeader(bytes);
        const int number = header.LineNumber();
        // A line without data records has no document line to match.
        const bool wanted = (allLines || number == lineNumber) && header.DataRecordCount() > 0;
        if (wanted) {
            const int line = FindDocumentLine(lines, *doc.m_pGrid, number);
            if (line < 0 || !ReadRecord(file, bytes)) break;
            // The records refused when the database was opened are refused again, so that the
            // line's sound records meet the document's one for one.
            std::vector<DataRecord> sound;
            LoneTimeSieve<DataRecord> sieve;
            const auto settle = [](const DataRecord&, bool) {};
            for (int n = 0; n < header.DataRecordCount() && ReadRecord(file, bytes); ++n) {
                ++k;
                if (k % kStatusEvery == 1) {
                    progress.SetStatus("Reading line " + std::to_string(k));
                    if (progress.CancelAsked()) return 0;
                    if (recordCount > 0)
                        progress.SetPos(
                            static_cast<int>(std::min<int64_t>(100, 100 * k / recordCount)));
                }
                const DataRecord r = DecodeDataRecord(bytes);
                if (IsSoundDataRecord(r)) {
                    sound.push_back(r);
                    sieve.Appended(sound, r[kTime], settle);
                }
            }
            sieve.EndLine(sound, settle);
            int position = lines.GetLastIndex(line);
            const int documentCount = position - lines.GetFirstIndex(line) + 1;
            if (documentCount != static_cast<int>(sound.size())) {
                progress.SetPos(100);
                ShowMessage("ERROR WHILE READING KVR FILE AFTER PROCESSING");
                // nothing left out: the mismatch is told and nothing is reloaded
                return 0;
            }
            int reading = positions.GetReadingIndex(position);
            for (const DataRecord& r : sound) {
                if (r[kTime] < previousTime) ++day;
                previousTime = r[kTime];
                const double code =
                    TimeCodeFromHhmmss(r[kTime], day, doc.m_nBaseYear, doc.m_nBaseYear);
                if (reading >= 0) {
                    for (int c = 0; c < kDataFieldCount; ++c)
                        readings.SetValue(reading, c, static_cast<double>(r[c]) * kValueScale);
                    readings.SetTime(reading, code);
                    --reading;
                }
                if (position >= 0) {
                    positions.SetX(position, static_cast<double>(r[kXLocation]) * scale);
                    positions.SetY(position, static_cast<double>(r[kYLocation]) * scale);
                    positions.SetTime(position, code);
                    positions.SetMark(position, TruncToInt(r[kFiducial]));
                    --position;
                }
            }
        }
        // nothing left out: the database's last line
        if (header.IsLastLine()) break;
        headerRecord = header.nextHeaderIndex;
    }
    progress.SetPos(100);
    return 1;
}

}  // namespace tarvex
