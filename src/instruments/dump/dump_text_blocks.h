// The dump decoder's text is made in three stages that run at once: the decoding thread
// turns records into compact lines (readings as numbers; the rare marks, pauses and texts
// already as text), helper threads turn whole blocks of those into text, and a writing
// thread writes the blocks in the order they were decoded. Decoding is a chain of deltas and
// must stay on one thread; formatting the numbers and times of millions of readings is most
// of the work and splits freely.
//
// What reaches the stream is exactly what a single thread writes when it hands its text to
// the stream whenever a line end leaves flushSize bytes or more unwritten: after Finish
// everything; after Abandon (a decode that stopped at a fault) only the text up to the last
// such line end, as before.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarvex::dump {

// One record's line: a reading to format, or text the decoding thread wrote already. (The
// two values are apart: the record's fields, stored one by one just before, are then read
// one by one too, never as a pair the processor would have to wait for.)
struct PendingLine {
    enum Kind : std::uint8_t { Reading, Written };
    std::int32_t value1 = 0;  // reading: thousandths; written: offset in TextBlock::written
    std::uint32_t time = 0;   // reading: its time code
    std::int32_t value2 = 0;  // reading: thousandths; written: length
    std::uint8_t status = 0;
    Kind kind = Reading;
};

// The decoding thread fills one block while a helper formats another: what each of them
// changes at every line lies on cache lines of its own, or they would take them from each
// other at every line.
struct alignas(64) TextBlock {
    explicit TextBlock(std::size_t size) : lines(std::min<std::size_t>(size, 4096)), limit(size) {}
    std::vector<PendingLine> lines;  // the first count are the block's lines
    std::size_t count = 0;
    std::size_t limit;             // the lines a full block holds
    std::string written;           // the text of the lines of kind Written
    alignas(64) std::string text;  // the block's whole text, once formatted

    bool Full() const { return count >= limit; }
    void Add(const PendingLine& line) {
        if (count == lines.size()) lines.resize(std::min(limit, 2 * lines.size() + 1));
        lines[count++] = line;
    }
    void AddWritten(std::size_t from) {
        if (written.size() > from)
            Add({static_cast<std::int32_t>(from), 0,
                 static_cast<std::int32_t>(written.size() - from), 0, PendingLine::Written});
    }
};

class TextBlockPipeline {
public:
    // Sets block.text (empty on entry) to the text of block.lines; called on helper threads,
    // several blocks at once.
    using Formatter = std::function<void(const TextBlock& block, std::string& text)>;

    // formatters: helper threads (0: blocks are formatted on the calling thread as they are
    // handed over); linesPerBlock: the lines a block holds.
    TextBlockPipeline(std::FILE* out, int formatters, Formatter format, std::size_t linesPerBlock,
                      std::size_t flushSize);
    ~TextBlockPipeline();  // abandons what is not finished
    TextBlockPipeline(const TextBlockPipeline&) = delete;
    TextBlockPipeline& operator=(const TextBlockPipeline&) = delete;

    // The block being filled by the decoding thread; it changes with each Submit.
    TextBlock& current() { return *m_current; }
    // Hands the current (full) block over and starts an empty one (waiting while every block
    // is still on its way). False once a write has failed: later text is dropped.
    bool Submit();
    // Writes everything handed over and the current block; false when any write failed.
    // The stream is not flushed.
    bool Finish();
    // Hands the current block over, then writes only up to the last line end at which the
    // text was due to the stream; the rest is dropped.
    void Abandon();

    // Helper threads for a machine of this many hardware threads.
    static int FormattersFor(unsigned hardwareThreads);

private:
    enum class State { Free, Filled, Formatted };
    struct Slot {
        std::unique_ptr<TextBlock> block;
        State state = State::Free;
    };
    void StartThreads();
    void HandOver(std::unique_lock<std::mutex>& lock);
    bool Close(bool keepTail);
    void FormatLoop();
    void WriteLoop();
    void Format(Slot& slot);
    void TakeFormatted(Slot& slot);
    void Write(const char* data, std::size_t size);
    void WriteHeld();
    void ReleaseOldestHeld();

    std::FILE* m_out;
    Formatter m_format;
    std::size_t m_flushSize;
    std::vector<Slot> m_slots;
    TextBlock* m_current = nullptr;

    alignas(64) std::mutex m_mutex;
    std::condition_variable m_filled;     // a block waits to be formatted, or closing
    std::condition_variable m_formatted;  // the next block to write is formatted, or closing
    std::condition_variable m_freed;      // a slot came free
    std::size_t m_fillSeq = 0;            // blocks handed over
    std::size_t m_formatSeq = 0;          // blocks taken by a formatter
    std::size_t m_writeSeq = 0;           // blocks taken by the writer
    bool m_closing = false;
    bool m_closed = false;
    bool m_keepTail = true;
    bool m_failed = false;

    // Writer's own: text since the last line end that was due, not yet written. It is the
    // private tail first, then the held slots from m_heldFrom in the first of them.
    alignas(64) std::string m_tail;
    std::vector<std::size_t> m_held;  // slot indices, oldest first
    std::size_t m_heldFrom = 0;
    std::size_t m_unwritten = 0;  // bytes of the tail and the held slots

    int m_wantedFormatters = 0;
    bool m_started = false;
    std::vector<std::thread> m_formatters;
    std::thread m_writer;
};

}  // namespace tarvex::dump
