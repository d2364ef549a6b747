// The survey data file of a position interpolation, read block by block into one buffer
// and indexed into records. Text files are read line by line (a line that no longer fits
// starts the next block, and a line is never cut); binary files are read in whole buffers
// and cut into records that each end with a 20-byte date/time stamp, the unfinished tail being
// carried into the next block.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/refused_lines.h"
#include "positioning/gps_interpolation/text_lines.h"

namespace tarvex {

class CDataStorage {
public:
    explicit CDataStorage(int bufferSize);
    virtual ~CDataStorage();
    CDataStorage(const CDataStorage&) = delete;
    CDataStorage& operator=(const CDataStorage&) = delete;

    // Base rule: the text begins with the marker. A text line that is damaged, rather than
    // a line of another kind, is noted in `refused`, the run's tally of the file.
    virtual int IsRecordStart(const char* text, const char* marker, int length,
                              RefusedLines& refused);

    // Binary block: the carried tail, then as much of the file as fits. 0 when nothing
    // was read.
    int ReadBlock(std::FILE* file, int& endOfFile);
    // Cuts a binary block into records, each ending where a stamp of `length` bytes that
    // the record test accepts ends.
    int IndexRecords(const char* marker, int length, RefusedLines& refused);
    // Text block: whole lines of any length (each followed by one added carriage return)
    // while they fit; a line longer than an empty block grows the block. Lines end at LF,
    // CR LF or a lone CR. The file is read on from where the last block of it stopped. Lines
    // refused go straight into `refused`, the run's tally of the file: a stamp that cannot be
    // read, a NUL or control byte, a line without a stamp among the records (a record cut
    // short).
    int ReadLines(std::FILE* file, int* endOfFile, const char* marker, RefusedLines& refused);

    bool failed() const { return m_failed; }
    int RecordCount() const { return static_cast<int>(m_offsets.size()); }
    const char* Buffer() const { return m_buffer.data(); }
    const std::vector<int>& Offsets() const { return m_offsets; }
    const std::vector<int>& Lengths() const { return m_lengths; }
    int LoadedBytes() const { return m_loaded; }
    int BytesRead() const { return m_bytesRead; }
    // Forgets what the blocks of an earlier pass held, for a file read again from its start.
    void Restart();

    // The text line the smallest block is made for; a longer line grows the block.
    static constexpr int kMaxLine = 1997;
    // Bytes of the date/time stamp that ends each binary record: "mm/dd/yy hh:mm:ss.ff".
    static constexpr int kStampLength = 20;

protected:
    std::vector<char> m_buffer;  // capacity + 1 bytes: the last one always ends a text
    int m_capacity = 0;
    int m_loaded = 0;
    int m_carried = 0;
    int m_bytesRead = 0;
    bool m_stampAtStart = false;  // binary blocks: the stamp must begin where it is tried
    long m_lineNumber = 0;        // text files: of the line last taken, from 1
    bool m_seenRecord = false;    // text files: a record was taken (header lines lie before)
    long m_binaryRecords = 0;     // binary files: records taken since the start
    std::vector<int> m_offsets, m_lengths;
    bool m_failed = false;

private:
    std::unique_ptr<TextLineReader> m_reader;
    std::FILE* m_readerFile = nullptr;
    std::string m_pending;  // the line that did not fit into the last block
    bool m_havePending = false;
};

// Data records with their times and the results the engine writes for each of them.
class CDataAndTimeStorage : public CDataStorage {
public:
    using CDataStorage::CDataStorage;

    // A record is a text holding a date and time stamp (see FindStampTime); its time is kept.
    // A text line whose stamp is refused, that holds a NUL or control byte, or that has no
    // stamp after the first record is counted as refused.
    int IsRecordStart(const char* text, const char* marker, int length,
                      RefusedLines& refused) override;

    // Earliest and latest time of the block's records, whatever their order; 0 without
    // records.
    int GetTimeRange(double& earliest, double& latest) const;

    std::vector<double> m_time, m_x, m_y, m_height;
    std::vector<int> m_gap, m_quality;
    // Where each record stands in the file, to tell it: its line (text), or its number from 1
    // (binary).
    std::vector<long> m_recordLine;
};

}  // namespace tarvex
