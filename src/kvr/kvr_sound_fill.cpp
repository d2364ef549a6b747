#include "kvr/kvr_sound_fill.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "kvr/kvr_line_span.h"
#include "kvr/kvr_lone_time.h"
#include "kvr/kvr_record_fault.h"
#include "model/time/time_code.h"
#include "platform/threads_set_out_together.h"

namespace tarvex::kvr {

bool PlanSoundLines(int fd, int64_t fileSize, int64_t at, std::vector<SoundLine>& lines,
                    std::vector<LineStartAsRead>& asRead) {
    std::vector<SoundLine> planned;
    std::vector<LineStartAsRead> read;
    LineStartAsRead start;
    if (!ReadLineStartAt(fd, at, start)) return false;
    for (;;) {
        if (!IsLagRecord(start.lag)) return false;
        read.push_back(start);
        const LineHeader header = DecodeLineHeader(start.header);
        const float lag = DecodeLag(start.lag);
        const int64_t dataAt = at + 2 * kRecordSize;
        const int64_t left = std::max<int64_t>(0, fileSize - dataAt);
        if (header.IsLastLine()) {
            // The last line runs to the end of the file: a piece of a record there, or fewer
            // records than it counts, is damage the walk tells.
            const int64_t records = left / kRecordSize;
            if (left % kRecordSize != 0 ||
                int64_t{header.lagIndex} + records < header.lastDataIndex)
                return false;
            if (records > 0) planned.push_back({dataAt, records, header.LineNumber(), lag});
            break;
        }
        const int count = header.DataRecordCount();
        if (count < 0 || count > left / kRecordSize) return false;
        // The next line starts after the records this one counts: a line that holds records
        // is sound when the header there is the one its own points at.
        at = dataAt + int64_t{count} * kRecordSize;
        if (!ReadLineStartAt(fd, at, start)) return false;
        if (count > 0) {
            if (!StartsLineAfter(header, start, false)) return false;
            planned.push_back({dataAt, count, header.LineNumber(), lag});
        }
    }
    lines.insert(lines.end(), planned.begin(), planned.end());
    asRead.insert(asRead.end(), read.begin(), read.end());
    return true;
}

namespace {

constexpr int64_t kBlockRecords = 4096;   // read a block of 256 KiB at a time
constexpr int64_t kChunkRecords = 16384;  // the fewest records a thread takes at once
// Threads, the caller's among them: reading the file stops scaling beyond a few. Measured on
// the open of 10^6 records on 8 cores (interleaved rounds, whole process, medians): 4 threads
// 37.4 ms, 5 35.1 ms, 6 no faster than 4.
constexpr unsigned kFillThreads = 5;

// Whole lines that one thread fills, and what it found.
struct Chunk {
    std::size_t firstLine = 0;
    std::size_t endLine = 0;
    int64_t firstRecord = 0;
    int64_t records = 0;
    bool sound = true;
    // Read from the file: the days its records start (each record timed before the one
    // before it), and its first and last times.
    int newDays = 0;
    float firstTime = 0.0f;
    float lastTime = 0.0f;
    // Worked out once the day the chunk starts on is known.
    int firstDay = 1;
    double firstCode = 0.0;
    double lastCode = 0.0;
    bool duplicateTime = false;
};

// The chunks of the lines: whole lines of at least kChunkRecords records each, about twice as
// many as there are threads, so that one slow thread does not hold the others up.
std::vector<Chunk> ChunksOf(const std::vector<SoundLine>& lines, unsigned threads) {
    const int64_t total = RecordsOf(lines);
    const int64_t want = std::max(kChunkRecords, total / (2 * static_cast<int64_t>(threads)) + 1);
    std::vector<Chunk> chunks;
    Chunk chunk;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        chunk.records += lines[i].records;
        if (chunk.records >= want || i + 1 == lines.size()) {
            chunk.endLine = i + 1;
            chunks.push_back(chunk);
            const int64_t next = chunk.firstRecord + chunk.records;
            chunk = Chunk{};
            chunk.firstLine = i + 1;
            chunk.firstRecord = next;
        }
    }
    return chunks;
}

// While a chunk is read, a reading's flags hold whether its record starts a new day, and its
// time the record's seconds of the day: its time code waits for the day the chunk starts on.
constexpr uint8_t kStartsADay = 1;

class SoundFill {
public:
    SoundFill(int fd, const std::vector<SoundLine>& lines, const SoundFillSlots& slots,
              unsigned threads)
        : m_fd(fd),
          m_lines(lines),
          m_slots(slots),
          m_chunks(ChunksOf(lines, threads)),
          m_total(RecordsOf(lines)) {}

    // Reads every chunk from the file, then works out every time code, on up to `threads`
    // threads while the caller's thread reports progress and asks after Cancel.
    SoundFillResult Run(unsigned threads, IProgress& progress,
                        const std::function<void()>& started);

private:
    // Once every chunk is read, the last thread to finish counts the days.
    struct CountDaysOf {
        SoundFill* fill;
        void operator()() const noexcept { fill->CountDays(); }
    };
    using AllRead = std::barrier<CountDaysOf>;

    // A thread's part: chunks read till none is left, then, once every chunk is read, chunks'
    // time codes worked out till none is left. block: where the thread reads the file;
    // asked: called before the first chunk and after each chunk the thread reads.
    template <class Asked>
    void Work(uint8_t* block, AllRead& allRead, Asked&& asked) {
        asked();
        for (std::size_t i; !m_stop.load() && (i = m_nextRead.fetch_add(1)) < m_chunks.size();) {
            if (!(m_chunks[i].sound = Read(m_chunks[i], block))) m_stop.store(true);
            asked();
        }
        allRead.arrive_and_wait();
        for (std::size_t i; !m_stop.load() && (i = m_nextCoded.fetch_add(1)) < m_chunks.size();)
            Code(m_chunks[i]);
    }
    // Reads the chunk's records into their slots; false when one is not sound, or is out of
    // time with its neighbours, or the file does not give them all.
    bool Read(Chunk& chunk, uint8_t* block);
    // The day each chunk starts on, from the days the chunks before it start.
    void CountDays();
    // Works out the chunk's time codes into its readings and positions.
    void Code(Chunk& chunk);

    int m_fd;
    const std::vector<SoundLine>& m_lines;
    const SoundFillSlots& m_slots;
    std::vector<Chunk> m_chunks;
    int64_t m_total = 0;
    std::atomic<std::size_t> m_nextRead{0};
    std::atomic<std::size_t> m_nextCoded{0};
    std::atomic<int64_t> m_done{0};  // records read, for the progress
    std::atomic<bool> m_stop{false};
};

bool SoundFill::Read(Chunk& chunk, uint8_t* block) {
    int64_t j = chunk.firstRecord;
    DataRecord record;
    for (std::size_t l = chunk.firstLine; l < chunk.endLine; ++l) {
        if (m_stop.load(std::memory_order_relaxed)) return false;
        const SoundLine& line = m_lines[l];
        // The two records before this one in the line: the walk leaves out a record whose time
        // runs against both of its neighbours.
        float before = 0.0f;
        float held = 0.0f;
        for (int64_t k = 0; k < line.records;) {
            const int64_t n = std::min(kBlockRecords, line.records - k);
            const auto bytes = static_cast<std::size_t>(n * kRecordSize);
            if (::pread(m_fd, block, bytes, line.dataAt + k * kRecordSize) !=
                static_cast<ssize_t>(bytes))
                return false;
            for (const uint8_t* at = block; at < block + bytes; at += kRecordSize, ++k, ++j) {
                DecodeDataRecord(at, record);
                double seconds = 0.0;
                if (!IsSoundDataRecord(record, &seconds)) return false;
                const float time = record[kTime];
                if (k >= 2 && TimeRunsAgainstBoth(before, held, time)) return false;
                before = held;
                held = time;
                const bool startsADay = j > chunk.firstRecord && time < chunk.lastTime;
                if (j == chunk.firstRecord) chunk.firstTime = time;
                chunk.newDays += startsADay ? 1 : 0;
                chunk.lastTime = time;
                PutDenseGroup(record, m_slots.values + j);
                m_slots.ReadingOf(j) = {startsADay ? kStartsADay : uint8_t{0}, seconds};
                m_slots.PositionOf(j) = CompactPositionOf(record, 0.0, line.pair);
            }
        }
        m_done.fetch_add(line.records, std::memory_order_relaxed);
    }
    return true;
}

void SoundFill::CountDays() {
    for (std::size_t c = 1; c < m_chunks.size(); ++c) {
        const Chunk& before = m_chunks[c - 1];
        m_chunks[c].firstDay =
            before.firstDay + before.newDays + (m_chunks[c].firstTime < before.lastTime ? 1 : 0);
    }
}

void SoundFill::Code(Chunk& chunk) {
    DayTimeCodes clock(m_slots.baseYear, m_slots.baseYear);
    int day = chunk.firstDay;
    for (int64_t j = chunk.firstRecord; j < chunk.firstRecord + chunk.records; ++j) {
        TCompactReading& reading = m_slots.ReadingOf(j);
        if (reading.m_byFlags & kStartsADay) ++day;
        const double code = clock.Code(reading.m_dTime, day);
        reading = {m_slots.readingFlags, code};
        m_slots.PositionOf(j).m_dTime = code;
        if (j == chunk.firstRecord)
            chunk.firstCode = code;
        else if (code == chunk.lastCode)
            chunk.duplicateTime = true;
        chunk.lastCode = code;
    }
}

SoundFillResult SoundFill::Run(unsigned threads, IProgress& progress,
                               const std::function<void()>& started) {
    // The caller's thread is one of them.
    threads = static_cast<unsigned>(std::clamp<std::size_t>(threads, 1, m_chunks.size()));
    std::vector<std::unique_ptr<uint8_t[]>> blocks;
    for (unsigned t = 0; t < threads; ++t)
        blocks.push_back(std::make_unique_for_overwrite<uint8_t[]>(kBlockRecords * kRecordSize));
    AllRead allRead(threads, CountDaysOf{this});
    ThreadsSetOutTogether helpers;
    const unsigned made = helpers.Make(threads - 1, [this, &allRead, &blocks](unsigned k) {
        Work(blocks[k + 1].get(), allRead, [] {});
    });
    // A thread that could not be had is not waited for.
    for (unsigned k = made; k < threads - 1; ++k) allRead.arrive_and_drop();
    if (started) started();
    helpers.LetGo();

    // The caller's thread reports the records read and asks after Cancel between its chunks.
    bool cancelled = false;
    int percentShown = -1;
    Work(blocks[0].get(), allRead, [&] {
        const int64_t done = m_done.load();
        const int percent = static_cast<int>(100 * done / std::max<int64_t>(1, m_total));
        if (percent != percentShown) {
            percentShown = percent;
            progress.SetPos(percent);
            progress.SetStatus("Reading line " + std::to_string(done + 1));
        }
        if (!cancelled && progress.CancelAsked()) {
            cancelled = true;
            m_stop.store(true);
        }
    });
    helpers.Join();
    if (cancelled) return {SoundFillOutcome::Cancelled};
    SoundFillResult result{SoundFillOutcome::Filled, m_total, false};
    for (std::size_t c = 0; c < m_chunks.size(); ++c) {
        if (!m_chunks[c].sound) return {SoundFillOutcome::NotSound};
        result.duplicateTime = result.duplicateTime || m_chunks[c].duplicateTime ||
                               (c > 0 && m_chunks[c].firstCode == m_chunks[c - 1].lastCode);
    }
    return result;
}

}  // namespace

SoundFillResult FillSoundLines(int fd, const std::vector<SoundLine>& lines,
                               const SoundFillSlots& slots, IProgress& progress,
                               const std::function<void()>& started) {
    const unsigned threads =
        std::min(kFillThreads, std::max(std::thread::hardware_concurrency(), 1u));
    SoundFill fill(fd, lines, slots, threads);
    return fill.Run(threads, progress, started);
}

}  // namespace tarvex::kvr
