#include "kvr/kvr_import.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "kvr/kvr_data_walk.h"
#include "kvr/kvr_detect.h"
#include "kvr/kvr_lone_time.h"
#include "kvr/kvr_record_fault.h"
#include "kvr/kvr_record_file.h"
#include "kvr/kvr_sound_fill.h"
#include "kvr/newest_first_place.h"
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

constexpr int kReadChannels = kKvrReadChannels;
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

// A data record as the walk through the file leaves it: its fields, its time of day in
// seconds, its line, the line's lag, its number in the file and the day its time falls on.
struct PendingRecord {
    // Left as it comes: a record is appended to its batch for each one read, and every member
    // is written before it is read, so the slot is never cleared first.
    PendingRecord() {}  // NOLINT(modernize-use-equals-default): = default would clear it
    kvr::DataRecord fields;
    double seconds;
    int line;
    float lag;
    long number;
    int day;
};

constexpr std::size_t kBatchRecords = std::size_t{1} << 10;

// Records of a batch that follow one another on the same line with the same lag: their
// values share the line's run in the pool, and their positions one (line, lag) pair.
struct Stretch {
    int first;
    int count;
    int pair;  // the pair's index in the compact positions' form; -1 where none was looked up
};

// What a batch's fill works in: its stretches, and values on their way to a pool that cannot
// take them in place.
struct FillScratch {
    std::vector<Stretch> stretches;
    std::vector<TCompactSensor> values;
};

// Turns walked records into the document's readings, their values and positions.
struct RecordFiller {
    static constexpr int kFixQuality = 2;  // the quality every position of a database has
    // A record's values but its line: the first channels, as the line comes last.
    static constexpr int kOwnValues = kKvrLineChannel;
    static_assert(kKvrLineChannel == kKvrReadChannels - 1);

    TSensorArray* pool;
    double scale;
    int baseYear;

    // Where a stretch's records put their values: `stride` slots a record from `first` on
    // (the line among them only where the pool holds it per record), in the pool itself or
    // in the scratch, which StoreValues then hands to the pool.
    // A pool in the dense form takes a dense group a record instead (dense set).
    struct ValueRows {
        TCompactSensor* first;
        int stride;
        bool inScratch;
        TDenseSensorGroup* dense = nullptr;
    };

    static void PutValues(const PendingRecord& p, TCompactSensor* values, int stride) {
        TCompactSensor::PutThousandths(p.fields.data(), kvr::kDataFieldCount, values);
        if (stride > kOwnValues) values[kKvrLineChannel] = TCompactSensor::Whole(p.line);
    }
    static void PutValues(const PendingRecord& p, const ValueRows& rows, int k) {
        if (rows.dense) {
            kvr::PutDenseGroup(p.fields, rows.dense + k);
            return;
        }
        PutValues(p, rows.first + static_cast<std::ptrdiff_t>(k) * rows.stride, rows.stride);
    }

    // The reading of a record whose values are at pool index firstValue on.
    TReading MakeReading(double code, int firstValue) const {
        return TReading::OverValues(pool, 0, firstValue, kReadChannels, code, -1);
    }

    // What every position of a database shares: a reading each and a fix of quality 2; the
    // rest is the record's own (its coordinates as the file gave them, times the scale).
    CompactPositionForm PositionForm() const {
        CompactPositionForm form{scale, TPosition{}};
        form.shared.SetReadingCount(1);
        form.shared.SetGpsQuality(kFixQuality);
        return form;
    }

    // pair: the index of the record's (line, lag) in the positions' form.
    static TCompactPosition MakeCompactPosition(const PendingRecord& p, double code, int pair) {
        return kvr::CompactPositionOf(p.fields, code, pair);
    }

    TPosition MakePosition(const PendingRecord& p, double code, int readingIndex,
                           int previousReadingIndex) const {
        using namespace kvr;
        const DataRecord& r = p.fields;
        return TPosition(0, 0, static_cast<double>(r[kXLocation]) * scale,
                         static_cast<double>(r[kYLocation]) * scale, p.line,
                         TruncToInt(r[kFiducial]), code, readingIndex,
                         readingIndex - previousReadingIndex, kFixQuality, 0.0f, p.lag, 0.0);
    }

    // Splits the batch into its stretches (a lag is told apart by its bits, as the
    // positions' form tells it).
    static void Split(const std::vector<PendingRecord>& batch, FillScratch& scratch) {
        const auto same = [](const PendingRecord& a, const PendingRecord& b) {
            return a.line == b.line &&
                   std::bit_cast<uint32_t>(a.lag) == std::bit_cast<uint32_t>(b.lag);
        };
        scratch.stretches.clear();
        const std::size_t n = batch.size();
        for (std::size_t first = 0, end = 0; first < n; first = end) {
            for (end = first + 1; end < n && same(batch[end], batch[first]);) ++end;
            scratch.stretches.push_back(
                {static_cast<int>(first), static_cast<int>(end - first), -1});
        }
    }

    // The (line, lag) pair index of each stretch in the compact positions' form; false when
    // the form holds no more pairs.
    static bool Pairs(const std::vector<PendingRecord>& batch, TPositionArray& positions,
                      FillScratch& scratch) {
        for (Stretch& s : scratch.stretches) {
            const PendingRecord& p = batch[static_cast<std::size_t>(s.first)];
            if ((s.pair = positions.LineLagPair(p.line, p.lag)) < 0) return false;
        }
        return true;
    }

    // Where the n records of a stretch on `line` put their values: in place in the pool
    // where it takes them so, else in the scratch.
    ValueRows ValueSlots(int n, int line, FillScratch& scratch) const {
        if (TDenseSensorGroup* at = pool->AppendDenseInPlace(n, TCompactSensor::Whole(line),
                                                             kReadChannels, kKvrLineChannel))
            return {nullptr, kOwnValues, false, at};
        if (pool->IsDense()) return ScratchRows(n, scratch);
        if (TCompactSensor* at = pool->AppendGroupsInPlace(n, TCompactSensor::Whole(line),
                                                           kReadChannels, kKvrLineChannel))
            return {at, kOwnValues, false};
        if (TCompactSensor* at = pool->AppendCompactInPlace(n * kReadChannels))
            return {at, kReadChannels, false};
        return ScratchRows(n, scratch);
    }
    static ValueRows ScratchRows(int n, FillScratch& scratch) {
        const auto count = static_cast<std::size_t>(n) * kReadChannels;
        if (scratch.values.size() < count) scratch.values.resize(count);
        return {scratch.values.data(), kReadChannels, true};
    }
    bool StoreValues(const ValueRows& rows, int n) const {
        return !rows.inScratch || pool->AppendCompact(rows.first, n * kReadChannels);
    }

    // Puts the values of the batch's records into the pool a stretch at a time, works out
    // each record's time code into codes and hands the record to
    // put(index in the batch, record, code, its stretch's pair); false when the pool refused
    // values.
    template <class Put>
    bool EachRecord(const std::vector<PendingRecord>& batch, double* codes, FillScratch& scratch,
                    Put&& put) const {
        DayTimeCodes clock(baseYear, baseYear);
        for (const Stretch& s : scratch.stretches) {
            const ValueRows rows =
                ValueSlots(s.count, batch[static_cast<std::size_t>(s.first)].line, scratch);
            for (int k = 0; k < s.count; ++k) {
                const int i = s.first + k;
                const PendingRecord& p = batch[static_cast<std::size_t>(i)];
                PutValues(p, rows, k);
                codes[i] = clock.Code(p.seconds, p.day);
                put(i, p, codes[i], s.pair);
            }
            if (!StoreValues(rows, s.count)) return false;
        }
        return true;
    }

    // Puts the batch into the place, newest first (codes receives each record's time code);
    // its values go to the end of the pool.
    // A form that holds no more (line, lag) pairs turns the positions full; false when
    // memory cannot hold them so.
    bool FillNewestFirst(const std::vector<PendingRecord>& batch, double* codes,
                         NewestFirstPlace& place, TPositionArray& positions,
                         FillScratch& scratch) const {
        const int n = static_cast<int>(batch.size());
        place.MakeRoomFor(n);
        Split(batch, scratch);
        if (place.compactPositions && !Pairs(batch, positions, scratch) &&
            !place.UsePositionsFullForm(positions))
            return false;
        const int firstValue = pool->GetLastIndex() + 1;
        return EachRecord(
            batch, codes, scratch, [&](int i, const PendingRecord& p, double code, int pair) {
                const int slot = place.next--;
                place.readings.Put(slot, MakeReading(code, firstValue + i * kReadChannels));
                const int at = place.positionsInFileOrder ? place.filled : slot;
                if (place.compactPositions)
                    place.compactPositions[at] = MakeCompactPosition(p, code, pair);
                else
                    place.positions[at] = MakePosition(p, code, at, at - 1);
                ++place.filled;
            });
    }

    // Appends the batch (codes receives each record's time code); the index of the last
    // reading stored. Written in place where all three containers have the room (they were
    // sized from the file), else added record by record.
    int Fill(const std::vector<PendingRecord>& batch, double* codes, TReadingArray& readings,
             TPositionArray& positions, int previousReadingIndex, FillScratch& scratch) const {
        const int n = static_cast<int>(batch.size());
        const int firstReading = readings.GetLastIndex() + 1;
        // A compact position's reading index is its own slot, and its reading count 1.
        const bool compact = positions.IsCompact();
        // Compact readings find their values where their form puts them.
        const bool readingsHold = !readings.IsCompact() ||
                                  (pool && readings.GetCompactForm().FirstValueOf(firstReading) ==
                                               pool->GetLastIndex() + 1);
        const bool room = pool && pool->IsCompact() && readings.SpareInPlace() >= n &&
                          positions.SpareInPlace() >= n &&
                          pool->SpareInPlace() / kReadChannels >= n && readingsHold;
        if (room) Split(batch, scratch);
        // Compact positions last, as they look every stretch's (line, lag) pair up: only
        // where the rest holds.
        const bool inPlace = room && (!compact || (positions.GetLastIndex() == firstReading - 1 &&
                                                   previousReadingIndex == firstReading - 1 &&
                                                   Pairs(batch, positions, scratch)));
        if (inPlace) {
            const int firstValue = pool->GetLastIndex() + 1;
            const KvrReadingSlots readingSlots{readings.AppendInPlace(n),
                                               readings.AppendCompactInPlace(n)};
            TPosition* positionSlots = compact ? nullptr : positions.AppendInPlace(n);
            TCompactPosition* compactSlots = compact ? positions.AppendCompactInPlace(n) : nullptr;
            // Sized from the file, the pool has the room.
            EachRecord(
                batch, codes, scratch, [&](int i, const PendingRecord& p, double code, int pair) {
                    readingSlots.Put(i, MakeReading(code, firstValue + i * kReadChannels));
                    if (compactSlots)
                        compactSlots[i] = MakeCompactPosition(p, code, pair);
                    else
                        positionSlots[i] =
                            MakePosition(p, code, firstReading + i,
                                         i == 0 ? previousReadingIndex : firstReading + i - 1);
                });
            return firstReading + n - 1;
        }
        DayTimeCodes clock(baseYear, baseYear);
        TCompactSensor values[kReadChannels];
        for (int i = 0; i < n; ++i) {
            const PendingRecord& p = batch[static_cast<std::size_t>(i)];
            codes[i] = clock.Code(p.seconds, p.day);
            const TReading reading = MakeReading(codes[i], pool ? pool->GetLastIndex() + 1 : -1);
            PutValues(p, values, kReadChannels);
            if (pool) pool->AppendCompact(values, kReadChannels);
            readings.Add(reading);
            const int readingIndex = readings.GetLastIndex();
            positions.Add(MakePosition(p, codes[i], readingIndex, previousReadingIndex));
            previousReadingIndex = readingIndex;
        }
        return previousReadingIndex;
    }
};

// The records of the planned lines of a sound database filled on several threads straight
// into the place (kvr_sound_fill.h), the values counted in their runs of a line each.
// NotSound with nothing counted, where the walk is to read the database; Cancelled when the
// user asked to stop.
kvr::SoundFillResult FillSoundDatabase(int fd, std::vector<kvr::SoundLine>& lines,
                                       const RecordFiller& filler, NewestFirstPlace& place,
                                       TPositionArray& positions, IProgress& progress,
                                       ArrayPrefault& prefault) {
    using namespace kvr;
    TSensorArray* pool = filler.pool;
    if (!pool || !pool->IsDense() || !place.readings.compact || !place.compactPositions ||
        place.filled != 0)
        return {};
    const int64_t total = RecordsOf(lines);
    TDenseSensorGroup* values = pool->DenseSpareSlots();
    if (total > place.next + 1 || !values || pool->SpareInPlace() / kReadChannels < total)
        return {};
    // The lines' (line, lag) pairs as the form will number them, taken into it only once the
    // records are filled.
    LineLagTable pairs = positions.GetCompactForm().lineLags;
    for (SoundLine& line : lines)
        if ((line.pair = pairs.IndexOf(line.number, line.lag)) < 0) return {};
    SoundFillSlots slots;
    slots.values = values;
    slots.readings = place.readings.compact;
    slots.positions = place.compactPositions;
    slots.top = place.next;
    slots.positionsInFileOrder = place.positionsInFileOrder;
    slots.readingFlags = filler.MakeReading(0.0, 0).GetFlags();
    slots.baseYear = filler.baseYear;
    const SoundFillResult result =
        FillSoundLines(fd, lines, slots, progress, [&prefault] { prefault.Start(); });
    if (result.outcome != SoundFillOutcome::Filled) return result;
    for (const SoundLine& line : lines) positions.LineLagPair(line.number, line.lag);
    // Sized from the file, the pool has the room.
    for (const SoundLine& line : lines)
        pool->AppendDenseInPlace(static_cast<int>(line.records), TCompactSensor::Whole(line.number),
                                 kReadChannels, kKvrLineChannel);
    place.next -= static_cast<int>(total);
    place.filled += static_cast<int>(total);
    return result;
}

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
    const long fileSize = FileLength(m_pFile);
    // The old format's file header comes before the first line.
    if (IsOldFormatKind(m_nKind) &&
        (fileSize < kRecordSize || std::fseek(m_pFile, kRecordSize, SEEK_SET) != 0))
        return 0;
    const double scale = doc.m_dCoordScale;

    std::fprintf(stderr, "lFileSize=%ld\n", fileSize);
    IProgress& progress = *m_pProgress;
    progress.SetTitle("Loading KVR File...");
    progress.SetRange(0, 100);

    // Data records are counted from the file's first one in the refusal's message.
    RefusedLines& refused = doc.m_kvrRefusedAtOpen;
    refused.Clear();
    doc.m_kvrLinesAsRead.clear();

    TReadingArray& readings = *doc.m_pReadingArray;
    TPositionArray& positions = *doc.m_pPositionArray;
    const long expectedRecords = fileSize / kRecordSize;
    TSensorArray* pool = doc.m_pSensorArray.get();
    const RecordFiller filler{pool, scale, doc.m_nBaseYear};
    // The containers are sized from the file (the values and positions in their compact
    // forms), and the records go where they end up.
    const CompactPositionForm positionForm = filler.PositionForm();
    const auto placeFor = [&](int64_t counted) {
        return NewestFirstPlace::ForLoad(readings, positions, pool, expectedRecords, counted,
                                         m_nKind == kvr::kNoPosition, &positionForm);
    };
    // The records fill those buffers; their pages are made ready on helper threads meanwhile,
    // in the order the records reach them: the values front to back, the readings and (but a
    // base station's) the positions newest first, back to front.
    ArrayPrefault prefault;
    const auto prefaultUnfilled = [&] {
        using enum ArrayPrefault::Fill;
        readings.PrefaultUnfilled(prefault, BackToFront);
        positions.PrefaultUnfilled(prefault,
                                   m_nKind == kvr::kNoPosition ? FrontToBack : BackToFront);
        if (pool) pool->PrefaultUnfilled(prefault);
    };

    // Most databases are sound: their line headers alone show where every record lies, and
    // their records are read on several threads (made before the page helpers start).
    std::vector<SoundLine> soundLines;
    std::vector<LineStartAsRead> soundStarts;
    const int64_t soundRecords =
        PlanSoundLines(fileno(m_pFile), fileSize, std::ftell(m_pFile), soundLines, soundStarts)
            ? RecordsOf(soundLines)
            : 0;
    const bool planned = soundRecords >= kSoundFillFrom;
    NewestFirstPlace place;
    SoundFillResult sound;
    if (planned) {
        place = placeFor(soundRecords);
        prefaultUnfilled();
        sound = FillSoundDatabase(fileno(m_pFile), soundLines, filler, place, positions, progress,
                                  prefault);
        if (sound.outcome == SoundFillOutcome::Cancelled) return 0;
    }
    const bool filled = sound.outcome == SoundFillOutcome::Filled;
    if (filled) doc.m_kvrLinesAsRead = std::move(soundStarts);

    // The rest are walked in file order a batch at a time (lines, days, progress), and each
    // batch then goes straight into the containers' buffers as one block per container,
    // rather than through an append per reading, position and value. A first line whose
    // header does not hold together leaves nothing to keep: the load fails. One cut short
    // still has its whole records.
    std::optional<DataRecordWalk> walk;
    if (!filled) {
        walk.emplace(m_pFile, fileSize, m_strPath, doc.m_kvrLinesAsRead, refused);
        if (!walk->Begin()) return 0;
        if (!planned) {
            place = placeFor(walk->CountedAhead());
            prefaultUnfilled();
        }
    }
    // The batch is made before the helpers start: while they ready pages, a heap that has to
    // grow waits for them.
    std::vector<PendingRecord> batch;
    batch.reserve(filled ? 0 : kBatchRecords + 1);
    std::vector<double> codes;
    codes.reserve(filled ? 0 : kBatchRecords + 1);
    FillScratch scratch;
    prefault.Start();

    // A record is shown in the report with its line and fields.
    KvrRecord record(refused, [&walk](const RecordBytes& bytes) {
        return DataRecordText(walk->Line(), DecodeDataRecord(bytes));
    });
    long k = 0;
    int day = 1;
    float previousTime = -1.0f;
    double previousCode = 0.0;
    bool duplicate = false;
    int previousReadingIndex = -1;
    long kept = 0;
    // A sound record is kept once the record after it shows that its time does not run
    // against both of its neighbours; a record refused keeps its own day and time out of the
    // count, so the records around it keep theirs. The records go into the batch as they are
    // read, the one the sieve holds last.
    LoneTimeSieve<PendingRecord> sieve;
    int lineIndex = walk ? walk->LineIndex() : 0;
    const auto settle = [&](PendingRecord& held, bool lone) {
        if (lone) {
            refused.Note(held.number, DataRecordText(held.line, held.fields), LoneTimeReason());
            return;
        }
        if (held.fields[kTime] < previousTime) ++day;
        previousTime = held.fields[kTime];
        held.day = day;
    };
    bool more = !filled;
    if (filled) {
        kept = static_cast<long>(sound.records);
        duplicate = sound.duplicateTime;
    }
    int percentShown = -1;   // the last percentage reported to the bar
    int statusPercent = 0;   // the percentage when the record count was last shown
    long nextPercentAt = 0;  // the record count at which the percentage is worked out again
    while (more) {
        while (batch.size() < kBatchRecords) {
            // The record's bytes, where they lie till the next record is walked.
            const uint8_t* bytes = walk->NextInPlace(record);
            if (!(more = bytes != nullptr)) {
                sieve.EndLine(batch, settle);
                break;
            }
            ++k;
            if (k % kStatusEvery == 1) {
                // The count is shown when the bar moves on (and at the first record): a new
                // label every few hundred records is far more than anyone reads, and each one
                // costs the window a new layout.
                if (k == 1 || percentShown > statusPercent) {
                    progress.SetStatus("Reading line " + std::to_string(k));
                    statusPercent = percentShown;
                }
                if (progress.CancelAsked()) {
                    record.EndsTheRead();
                    return 0;
                }
            }
            if (walk->LineIndex() != lineIndex) {
                sieve.EndLine(batch, settle);
                lineIndex = walk->LineIndex();
            }
            // A damaged record is left out and told.
            PendingRecord& read = batch.emplace_back();
            DecodeDataRecord(bytes, read.fields);
            if (!IsSoundDataRecord(read.fields, &read.seconds)) {
                DataRecordWalk::Refuse(record, bytes, DataRecordFault(read.fields));
                batch.pop_back();
            } else {
                read.line = walk->Line();
                read.lag = walk->Lag();
                read.number = walk->Walked();
                // The sieve holds it till the next record shows whether its time is lone.
                sieve.Appended(batch, read.fields[kTime], settle);
                record.Keep();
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
        // The record the sieve holds is not known to be kept yet: it starts the next batch.
        PendingRecord held;
        const bool holding = sieve.Holding();
        if (holding) {
            held = batch.back();
            batch.pop_back();
        }
        // A batch of refused records only is no end of the file.
        if (!batch.empty()) {
            codes.resize(batch.size());
            if (place.Active()) {
                if (!filler.FillNewestFirst(batch, codes.data(), place, positions, scratch))
                    return 0;
            } else {
                previousReadingIndex = filler.Fill(batch, codes.data(), readings, positions,
                                                   previousReadingIndex, scratch);
            }
            for (std::size_t i = 0; i < batch.size(); ++i) {
                if (kept > 0 && codes[i] == previousCode) duplicate = true;
                previousCode = codes[i];
                ++kept;
            }
        }
        batch.clear();
        if (holding) batch.push_back(held);
    }

    prefault.Finish();
    if (place.Active()) place.Close(readings, positions);
    if (walk) walk->TellEnd();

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
    readings.ReverseOrder();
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
    load.refused.Add(doc.m_kvrRefusedAtOpen);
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
