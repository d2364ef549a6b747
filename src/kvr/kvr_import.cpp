#include "kvr/kvr_import.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>
#include <vector>

#include "kvr/kvr_detect.h"
#include "kvr/kvr_record_fault.h"
#include "kvr/kvr_record_file.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/import_steps.h"
#include "model/document/importer_registry.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/numeric/trunc_to_int.h"
#include "model/records/kvr_records.h"
#include "model/time/time_code.h"
#include "platform/message_box.h"
#include "platform/refused_lines.h"
#include "processing/filters/filter_commands.h"

namespace tarvex {

namespace {

constexpr int kReadChannels = kvr::kDataFieldCount + 1;  // the 16 fields and the line
constexpr int kStatusEvery = 200;

KvrProgressMaker& ProgressMaker() {
    static KvrProgressMaker maker = nullptr;
    return maker;
}

long FileLength(std::FILE* file) {
    struct stat st {};
    if (fstat(fileno(file), &st) != 0) return 0;
    return static_cast<long>(st.st_size);
}

void SetDocKind(SurveyDoc& doc, uint8_t kind) {
    doc.SetDocKindByte(static_cast<uint8_t>((doc.GetDocKindByte() & 0xF0) | kind));
}

enum class LineStart { Sound, CutShort, Damaged };

// A header whose own indices agree (the LAG record right after it, the next header right
// after its last data record) but that counts more records than the file still holds
// belongs to a file that was cut short inside this line: its whole records are worth
// keeping. Indices that disagree mean the header itself is damaged.
bool IndicesAgree(const kvr::LineHeader& header) {
    return int64_t{header.lagIndex} == int64_t{header.headerIndex} + 1 &&
           int64_t{header.nextHeaderIndex} == int64_t{header.lastDataIndex} + 1;
}

// The next line's header and LAG record, if they hold together: the LAG record follows the
// header and, where another line follows, the data records the header counts fit in what is
// left of the file (the last line is read to the end of the file whatever it counts). A
// header that fails this is damaged, and so is everything after it, unless the file merely
// ends inside the line.
LineStart ReadSoundLineStart(kvr::BlockRecordReader& file, long fileSize, kvr::LineHeader& header,
                             float* lag, std::vector<kvr::LineStartAsRead>& asRead) {
    kvr::LineStartAsRead read;
    if (!file.Read(read.header)) return LineStart::Damaged;
    header = kvr::DecodeLineHeader(read.header);
    if (!file.Read(read.lag) || !kvr::IsLagRecord(read.lag)) return LineStart::Damaged;
    *lag = kvr::DecodeLag(read.lag);
    asRead.push_back(read);
    if (header.IsLastLine()) return LineStart::Sound;
    const long left = (fileSize - static_cast<long>(file.Offset())) / kvr::kRecordSize;
    const int count = header.DataRecordCount();
    if (count < 0) return LineStart::Damaged;
    if (count <= left) return LineStart::Sound;
    return IndicesAgree(header) ? LineStart::CutShort : LineStart::Damaged;
}

// The next line that holds data records (older split tools leave empty ones), or the last.
// asRead receives each line start read, as it was read.
LineStart ReadSoundLine(kvr::BlockRecordReader& file, long fileSize, kvr::LineHeader& header,
                        float* lag, std::vector<kvr::LineStartAsRead>& asRead) {
    LineStart start = ReadSoundLineStart(file, fileSize, header, lag, asRead);
    while (start == LineStart::Sound && header.DataRecordCount() <= 0 && !header.IsLastLine())
        start = ReadSoundLineStart(file, fileSize, header, lag, asRead);
    return start;
}

void ReportDamageAfter(const std::string& path, int line) {
    ShowMessage("The KVR file " + path + " is damaged after line " + std::to_string(line) +
                    ": its line headers do not match its records.\nThe lines up to line " +
                    std::to_string(line) + " have been loaded.",
                MsgIcon::Warning);
}

void ReportCutShortIn(const std::string& path, int line, int64_t read, int64_t counted) {
    ShowMessage("The KVR file " + path + " is damaged after line " + std::to_string(line) +
                    ": the file ends after " + std::to_string(read) + " of the line's " +
                    std::to_string(counted) +
                    " data records.\nEvery whole record up to there "
                    "has been loaded.",
                MsgIcon::Warning);
}

// A data record as the walk through the file leaves it: its fields, and its line, the
// line's lag and the day its time falls on.
struct PendingRecord {
    kvr::DataRecord fields;
    int line;
    float lag;
    int day;
};

constexpr std::size_t kBatchRecords = std::size_t{1} << 12;

// The document's readings and positions, newest first, written where they end up: the
// records come oldest first, so they fill the containers' uncounted slots from the top down,
// starting at the slot of the oldest record the line headers count. A base station keeps its
// positions in file order, filled from the bottom up. Each position keeps its own slot as its
// reading index. Only a file that holds fewer or more records than its headers count has its
// records moved once, at the end or when the room below runs out.
struct NewestFirstPlace {
    TReading* readings = nullptr;
    TPosition* positions = nullptr;
    bool positionsInFileOrder = false;
    int room = 0;  // uncounted slots in both containers
    int end = 0;   // one past the oldest record's slot
    int next = 0;  // the slot of the next record read
    int filled = 0;

    bool Active() const { return readings != nullptr; }

    // Opens the place when every record of the file fits in place in all three containers.
    static NewestFirstPlace Open(TReadingArray& readingArray, TPositionArray& positionArray,
                                 TSensorArray* pool, int records, int counted,
                                 bool positionsInFileOrder) {
        NewestFirstPlace place;
        if (!pool || !pool->IsCompact() || records <= 0 || readingArray.GetLastIndex() >= 0 ||
            positionArray.GetLastIndex() >= 0 || readingArray.SpareInPlace() < records ||
            positionArray.SpareInPlace() < records ||
            pool->SpareInPlace() / kReadChannels < records)
            return place;
        place.readings = readingArray.SpareSlots();
        place.positions = positionArray.SpareSlots();
        if (!place.readings || !place.positions) return NewestFirstPlace{};
        place.positionsInFileOrder = positionsInFileOrder;
        place.room = records;
        place.end = std::clamp(counted, 0, records);
        place.next = place.end - 1;
        return place;
    }

    // Makes room below for n more records: the records so far move to the top of the room.
    void MakeRoomFor(int n) {
        if (next + 1 >= n) return;
        const int shift = room - end;
        std::memmove(readings + next + 1 + shift, readings + next + 1,
                     static_cast<std::size_t>(end - next - 1) * sizeof(TReading));
        if (!positionsInFileOrder)
            std::memmove(positions + next + 1 + shift, positions + next + 1,
                         static_cast<std::size_t>(end - next - 1) * sizeof(TPosition));
        next += shift;
        end = room;
    }

    // Counts the records filled in both containers, moved down to slot 0 first where they do
    // not start there (the positions' reading indices follow them).
    void Close(TReadingArray& readingArray, TPositionArray& positionArray) {
        const int first = next + 1;
        if (first > 0 && filled > 0) {
            std::memmove(readings, readings + first,
                         static_cast<std::size_t>(filled) * sizeof(TReading));
            if (!positionsInFileOrder) {
                std::memmove(positions, positions + first,
                             static_cast<std::size_t>(filled) * sizeof(TPosition));
                for (int i = 0; i < filled; ++i) positions[i].m_nReadingIndex = i;
            }
        }
        if (filled > 0) {
            readingArray.AppendInPlace(filled);
            positionArray.AppendInPlace(filled);
        }
    }
};

// Turns walked records into the document's readings, their values and positions.
struct RecordFiller {
    TSensorArray* pool;
    double scale;
    int baseYear;

    // The reading of a record whose values go to pool index firstValue on (into values).
    TReading MakeReading(const PendingRecord& p, double code, int firstValue,
                         TCompactSensor* values) const {
        for (int c = 0; c < kvr::kDataFieldCount; ++c)
            values[c] = TCompactSensor::Thousandths(p.fields[c]);
        values[kvr::kDataFieldCount] = TCompactSensor::Whole(p.line);
        return TReading::OverValues(pool, 0, firstValue, kReadChannels, code, -1);
    }

    TPosition MakePosition(const PendingRecord& p, double code, int readingIndex,
                           int previousReadingIndex) const {
        using namespace kvr;
        const DataRecord& r = p.fields;
        return TPosition(0, 0, static_cast<double>(r[kXLocation]) * scale,
                         static_cast<double>(r[kYLocation]) * scale, p.line,
                         TruncToInt(r[kFiducial]), code, readingIndex,
                         readingIndex - previousReadingIndex, 2, 0.0f, p.lag, 0.0);
    }

    double Code(const PendingRecord& p) const {
        return TimeCodeFromHhmmss(p.fields[kvr::kTime], p.day, baseYear, baseYear);
    }

    // Puts the batch into the place, newest first (codes receives each record's time code);
    // its values go to the end of the pool.
    void FillNewestFirst(const std::vector<PendingRecord>& batch, double* codes,
                         NewestFirstPlace& place) const {
        const int n = static_cast<int>(batch.size());
        place.MakeRoomFor(n);
        const int firstValue = pool->GetLastIndex() + 1;
        TCompactSensor* valueSlots = pool->AppendCompactInPlace(n * kReadChannels);
        for (int i = 0; i < n; ++i) {
            const PendingRecord& p = batch[static_cast<std::size_t>(i)];
            codes[i] = Code(p);
            const int slot = place.next--;
            place.readings[slot] =
                MakeReading(p, codes[i], firstValue + i * kReadChannels,
                            valueSlots + static_cast<std::size_t>(i) * kReadChannels);
            const int at = place.positionsInFileOrder ? place.filled : slot;
            place.positions[at] = MakePosition(p, codes[i], at, at - 1);
            ++place.filled;
        }
    }

    // Appends the batch (codes receives each record's time code); the index of the last
    // reading stored. Written in place where all three containers have the room (they were
    // sized from the file), else added record by record.
    int Fill(const std::vector<PendingRecord>& batch, double* codes, TReadingArray& readings,
             TPositionArray& positions, int previousReadingIndex) const {
        const int n = static_cast<int>(batch.size());
        if (pool && pool->IsCompact() && readings.SpareInPlace() >= n &&
            positions.SpareInPlace() >= n && pool->SpareInPlace() / kReadChannels >= n) {
            const int firstReading = readings.GetLastIndex() + 1;
            const int firstValue = pool->GetLastIndex() + 1;
            TReading* readingSlots = readings.AppendInPlace(n);
            TPosition* positionSlots = positions.AppendInPlace(n);
            TCompactSensor* valueSlots = pool->AppendCompactInPlace(n * kReadChannels);
            for (int i = 0; i < n; ++i) {
                const PendingRecord& p = batch[static_cast<std::size_t>(i)];
                codes[i] = Code(p);
                readingSlots[i] =
                    MakeReading(p, codes[i], firstValue + i * kReadChannels,
                                valueSlots + static_cast<std::size_t>(i) * kReadChannels);
                positionSlots[i] =
                    MakePosition(p, codes[i], firstReading + i,
                                 i == 0 ? previousReadingIndex : firstReading + i - 1);
            }
            return firstReading + n - 1;
        }
        TCompactSensor values[kReadChannels];
        for (int i = 0; i < n; ++i) {
            const PendingRecord& p = batch[static_cast<std::size_t>(i)];
            codes[i] = Code(p);
            const TReading reading =
                MakeReading(p, codes[i], pool ? pool->GetLastIndex() + 1 : -1, values);
            if (pool) pool->AppendCompact(values, kReadChannels);
            readings.Add(reading);
            const int readingIndex = readings.GetLastIndex();
            positions.Add(MakePosition(p, codes[i], readingIndex, previousReadingIndex));
            previousReadingIndex = readingIndex;
        }
        return previousReadingIndex;
    }
};

// Exchanges two positions but for their reading indices: each slot keeps its own, which then
// points at the reading that moves into the same slot.
void SwapKeepingReadingIndex(TPosition& front, TPosition& back) {
    // The record is packed: the fields are copied, never bound by reference.
    const TPosition record = front;
    const auto frontIndex = front.m_nReadingIndex;
    const auto backIndex = back.m_nReadingIndex;
    front = back;
    front.m_nReadingIndex = frontIndex;
    back = record;
    back.m_nReadingIndex = backIndex;
}

}  // namespace

CImportKVR::CImportKVR(SurveyDoc& doc, const std::string& path, int kind, IProgress& progress)
    : m_pFile(doc.m_pOpenFile),
      m_pDoc(&doc),
      m_pProgress(&progress),
      m_strPath(path),
      m_nKind(kind) {}

CImportKVR::CImportKVR(std::FILE* file) : m_pFile(file) {}

int CImportKVR::DetectFormat() { return m_nKind = kvr::DetectFormat(m_pFile); }

int CImportKVR::Read() {
    using namespace kvr;
    if (!m_pDoc || !m_pFile) return 0;
    SurveyDoc& doc = *m_pDoc;
    doc.m_dCoordScale = 10000000.0;
    m_nChannelCount = kReadChannels;
    m_channelNames.clear();
    for (int i = 0; i < kDataFieldCount; ++i) m_channelNames.emplace_back(DataFieldName(i));
    m_channelNames.emplace_back("Line");
    std::fseek(m_pFile, 0, SEEK_SET);

    RecordBytes bytes;
    switch (m_nKind) {
        case kNewProjected:
        case kOldProjected:
            SetDocKind(doc, kDocMappedSurvey);
            doc.m_dCoordScale = 100.0;
            m_bGeographic = 0;
            break;
        case kNewGeographic:
        case kOldGeographic:
            SetDocKind(doc, kDocMappedSurvey);
            m_bGeographic = 1;
            // The loader derives the final scale from the document's flag.
            doc.m_bGeographic = 1;
            break;
        case kNoPosition:
            SetDocKind(doc, kDocBaseStation);
            break;
        default:
            break;
    }
    BlockRecordReader file(m_pFile);
    if (IsOldFormatKind(m_nKind) && !file.Read(bytes)) return 0;
    const double scale = doc.m_dCoordScale;

    const long fileSize = FileLength(m_pFile);
    std::fprintf(stderr, "lFileSize=%ld\n", fileSize);
    IProgress& progress = *m_pProgress;
    progress.SetTitle("Loading KVR File...");
    progress.SetRange(0, 100);

    LineHeader header;
    float lag = 0.0f;
    // A first line whose header does not hold together leaves nothing to keep: the load
    // fails. One cut short still has its whole records.
    doc.m_kvrLinesAsRead.clear();
    if (ReadSoundLine(file, fileSize, header, &lag, doc.m_kvrLinesAsRead) == LineStart::Damaged)
        return 0;
    int line = header.LineNumber();

    TReadingArray& readings = *doc.m_pReadingArray;
    TPositionArray& positions = *doc.m_pPositionArray;
    const long expectedRecords = fileSize / kRecordSize;
    if (expectedRecords > 0 && expectedRecords < 0x7FFFFFFF) {
        readings.SetCapacity(static_cast<int>(expectedRecords));
        positions.SetCapacity(static_cast<int>(expectedRecords));
    }
    // Every reading puts all its values into the value pool: sized up front, the pool is
    // not copied over again and again as a big database loads. One to spare, since a
    // container grows once its last slot is taken.
    // Their values are held as they came, float32 and the whole line number, five bytes each.
    if (doc.m_pSensorArray) doc.m_pSensorArray->UseCompactForm();
    if (doc.m_pSensorArray && expectedRecords > 0 && expectedRecords < 0x7FFFFFFF / kReadChannels)
        doc.m_pSensorArray->SetCapacity(static_cast<int>(expectedRecords) * kReadChannels + 1);
    // The records fill those buffers front to back; their pages are made ready on helper
    // threads meanwhile, one step ahead.
    ArrayPrefault prefault;
    readings.PrefaultUnfilled(prefault);
    positions.PrefaultUnfilled(prefault);
    if (doc.m_pSensorArray) doc.m_pSensorArray->PrefaultUnfilled(prefault);
    prefault.Start();
    // A base station keeps its positions in file order.
    NewestFirstPlace place = NewestFirstPlace::Open(
        readings, positions, doc.m_pSensorArray.get(),
        expectedRecords > 0 && expectedRecords < 0x7FFFFFFF ? static_cast<int>(expectedRecords) : 0,
        static_cast<int>(std::min<int64_t>(
            INT32_MAX, DataRecordsAhead(m_pFile, file.Offset(), fileSize, header))),
        m_nKind == kvr::kNoPosition);

    // The records are walked in file order a batch at a time (lines, days, progress), and
    // each batch then goes straight into the containers' buffers as one block per
    // container, rather than through an append per reading, position and value.
    TSensorArray* pool = doc.m_pSensorArray.get();
    const RecordFiller filler{pool, scale, doc.m_nBaseYear};
    std::vector<PendingRecord> batch;
    batch.reserve(kBatchRecords);
    std::vector<double> codes;
    long k = 0;
    int day = 1;
    float previousTime = -1.0f;
    double previousCode = 0.0;
    bool duplicate = false;
    int previousReadingIndex = -1;
    // 64 bits: a file's LagIndex may be the largest int, and the count goes one past it.
    int64_t recordNumber = header.lagIndex;
    bool damageReported = false;
    // Data records are counted from the file's first one in the refusal's message.
    RefusedLines& refused = doc.m_kvrRefusedAtOpen;
    refused.Clear();
    long kept = 0;
    bool more = true;
    int percentShown = -1;   // the last percentage reported to the bar
    int statusPercent = 0;   // the percentage when the record count was last shown
    long nextPercentAt = 0;  // the record count at which the percentage is worked out again
    while (more) {
        batch.clear();
        while (batch.size() < kBatchRecords && (more = file.Read(bytes))) {
            ++k;
            ++recordNumber;
            if (k % kStatusEvery == 1) {
                // The count is shown when the bar moves on (and at the first record): a new
                // label every few hundred records is far more than anyone reads, and each one
                // costs the window a new layout.
                if (k == 1 || percentShown > statusPercent) {
                    progress.SetStatus("Reading line " + std::to_string(k));
                    statusPercent = percentShown;
                }
                if (progress.CancelAsked()) return 0;
            }
            // A damaged record is left out and told; the records around it keep their own
            // days and times, since a refused time never counts as the one before the next.
            const DataRecord r = DecodeDataRecord(bytes);
            if (std::string fault = DataRecordFault(r); !fault.empty()) {
                refused.Note(k, DataRecordText(line, r), std::move(fault));
            } else {
                if (r[kTime] < previousTime) ++day;
                previousTime = r[kTime];
                batch.push_back({r, line, lag, day});
            }

            if (!header.IsLastLine() && recordNumber == header.lastDataIndex) {
                if (ReadSoundLine(file, fileSize, header, &lag, doc.m_kvrLinesAsRead) ==
                    LineStart::Damaged) {
                    // What was read stays; the user learns where the file went wrong.
                    ReportDamageAfter(m_strPath, line);
                    damageReported = true;
                    more = false;
                    break;
                }
                line = header.LineNumber();
                recordNumber = header.lagIndex;
            }
            // Only a new percentage is reported: the window has nothing to show for the
            // other records, and a report per record of a million costs more than the read.
            if (expectedRecords > 0 && k >= nextPercentAt) {
                const int percent =
                    static_cast<int>(std::min<long>(100, 100 * k / expectedRecords));
                if (percent != percentShown) {
                    progress.SetPos(percent);
                    percentShown = percent;
                }
                // The first record count that makes the next percentage: no division per record.
                nextPercentAt =
                    percent >= 100 ? LONG_MAX : ((percent + 1) * expectedRecords + 99) / 100;
            }
        }
        // A batch of refused records only is no end of the file.
        if (batch.empty()) continue;
        codes.resize(batch.size());
        if (place.Active())
            filler.FillNewestFirst(batch, codes.data(), place);
        else
            previousReadingIndex =
                filler.Fill(batch, codes.data(), readings, positions, previousReadingIndex);
        for (std::size_t i = 0; i < batch.size(); ++i) {
            if (kept > 0 && codes[i] == previousCode) duplicate = true;
            previousCode = codes[i];
            ++kept;
        }
    }

    prefault.Finish();
    if (place.Active()) place.Close(readings, positions);

    // The file ended before the line's last record (a partial record included): the whole
    // records read stay, and the user learns in which line the file was cut.
    if (!damageReported && k > 0 && recordNumber < header.lastDataIndex)
        ReportCutShortIn(m_strPath, line, recordNumber - header.lagIndex,
                         int64_t{header.lastDataIndex} - header.lagIndex);

    if (refused.Count() > 0)
        ShowMessage(refused.Report(m_strPath, "was left out: it cannot be read whole",
                                   "were left out: they cannot be read whole", "record"),
                    MsgIcon::Warning);
    if (kept == 0) {
        ShowMessage("Error - No valid readings in this file");
        m_nChannelCount = 0;
        return 0;
    }
    if (!place.Active()) ReverseToNewestFirst();
    progress.SetPos(100);
    if (duplicate) {
        doc.m_nChannelCount = kReadChannels;
        const MsgAnswer answer = ShowMessage(
            "Reading(s) with duplicate time stamp found - smooth data now? \nSmooth GPS data and "
            "KVR tool won't work with duplicate time.",
            MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes);
        if (answer == MsgAnswer::Yes)
            SmoothDuplicateTimes(doc);
        else
            ShowMessage(
                "You can do the smoothing later by selecting \nSMOOTH ALL READINGS WITH "
                "DUPLICATE TIME STAMPS under FILTER menu");
    }
    return 1;
}

// The document holds its records newest first. A base station keeps its positions in file
// order. Each position slot keeps its own reading index, which then points at the reading
// that moved into the same slot.
void CImportKVR::ReverseToNewestFirst() {
    TPositionArray& positions = *m_pDoc->m_pPositionArray;
    TReadingArray& readings = *m_pDoc->m_pReadingArray;
    // Where the records sit in memory they are exchanged there, without a call per record.
    if (m_nKind != kvr::kNoPosition) {
        const int last = positions.GetLastIndex();
        TPosition* items = positions.ChangeInPlace(0, last + 1);
        for (int i = 0; i < (last + 1) / 2; ++i) {
            if (items) {
                SwapKeepingReadingIndex(items[i], items[last - i]);
                continue;
            }
            TPosition front = positions.GetAt(i);
            TPosition back = positions.GetAt(last - i);
            SwapKeepingReadingIndex(front, back);
            positions.SetAt(i, front);
            positions.SetAt(last - i, back);
        }
    }
    const int last = readings.GetLastIndex();
    TReading* items = readings.ChangeInPlace(0, last + 1);
    for (int i = 0; i < (last + 1) / 2; ++i) {
        if (items) {
            std::swap(items[i], items[last - i]);
            continue;
        }
        const TReading front = readings.GetAt(i);
        const TReading back = readings.GetAt(last - i);
        readings.SetAt(i, back);
        readings.SetAt(last - i, front);
    }
}

void SetKvrLoadProgress(KvrProgressMaker maker) { ProgressMaker() = maker; }

std::unique_ptr<IProgress> MakeKvrLoadProgress() {
    return ProgressMaker() ? ProgressMaker()() : nullptr;
}

namespace {

int FormatKindOf(const OpenOptions& options) {
    const KvrOpenOptions* found = FormatOptions<KvrOpenOptions>(options);
    return found ? found->formatKind : 0;
}

}  // namespace

int ImportKvr(SurveyDoc& doc, const std::string& path, DocumentLoad& load) {
    std::unique_ptr<IProgress> shown = MakeKvrLoadProgress();
    SilentProgress silent;
    CImportKVR reader(doc, path, FormatKindOf(load.options),
                      shown ? *shown : static_cast<IProgress&>(silent));
    const int result = reader.Read();
    load.report.channelCount = reader.GetChannelCount();
    load.report.channelNames = reader.GetChannelNames();
    return result;
}

namespace {

int LoadKvrDatabase(SurveyDoc& doc, const std::string& path, DocumentLoad& load,
                    const ImporterFn& read) {
    const int formatKind = FormatKindOf(load.options);
    if (!ReadWithChannelList(doc, path, load, read)) {
        ShowMessage("ERROR WHILE READING KVR FILE");
        return 0;
    }
    doc.m_bKvrDatabase = 1;
    // Format kinds 0 and 1 hold projected positions, which follow the readings with a lag.
    if (formatKind == 0 || formatKind == 1) {
        doc.m_bProjected = doc.m_bUtmMode = 1;
        doc.m_pPositionArray->m_nOffsetMode = 1;
        doc.m_pPositionArray->m_dTimeOffset = 0.0;
        ThisRun().gpsOffsetMode = 1;
    } else {
        doc.m_bProjected = doc.m_bUtmMode = 0;
    }
    SelectEveryChannel(doc);
    doc.m_nKvrFormatKind = formatKind;
    doc.m_bMapProfiles = 1;
    return 1;
}

}  // namespace

void RegisterKvrImporter() {
    RegisterImporter({
        .key = "kvr",
        .read = ImportKvr,
        .load = LoadKvrDatabase,
    });
}

}  // namespace tarvex
