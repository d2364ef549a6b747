// The position interpolator: gives every record of a survey data file the position,
// height, gap flag and fix quality interpolated in time from a GPS file, a survey line
// number from an optional line file and the values of channels resampled from additional
// files, and writes one output record per data record.
//
// Load once, then Run any number of times; each run reads the files again. Messages,
// progress and the writing of the output go through the virtual operations, which the
// wizard's run page replaces.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "positioning/gps_interpolation/aux_storage.h"
#include "positioning/gps_interpolation/data_storage.h"
#include "positioning/gps_interpolation/gps_storage.h"
#include "positioning/gps_interpolation/line_storage.h"
#include "positioning/gps_interpolation/time_series.h"

namespace tarvex {

class OutputSet;
class ToolRun;

class CLoadableInterpolator {
public:
    CLoadableInterpolator();
    virtual ~CLoadableInterpolator();
    CLoadableInterpolator(const CLoadableInterpolator&) = delete;
    CLoadableInterpolator& operator=(const CLoadableInterpolator&) = delete;

    // Checks the files and reads the GPS file's time order. 1 ready; 0 after OnError, with
    // everything released. An empty line name means no line file.
    int Load(const std::string& dataFile, const std::string& gpsFile, const std::string& lineFile,
             const std::string& outputFile, double maxGap, int blockSize);
    // Interpolates and writes the whole data file. 1 when the output was written; 0 when
    // not loaded, stopped or after OnError, in which case an existing output file stays as
    // it was. What a stopped run wrote is kept where no file was, or beside an existing
    // output as "<stem>-cut-short<ext>", and OnError says where. An output that is one of
    // the run's files (data, GPS, line or additional file) is refused before anything is
    // written. A run through the
    // whole data file that writes no record fails, saying why; refused lines of every file,
    // records left out for want of a position or a line and records written without a
    // position are told once through OnNotice (or in that failure).
    int Run();
    // Additional files whose channels are resampled (each run reads them); 0 after OnError
    // when one cannot be opened.
    int SetAuxFiles(const std::vector<TAuxFileSpec>& files);

    CGpsStorage& Gps() { return *m_gps; }
    bool IsLoaded() const { return !m_bNotLoaded; }
    // Records of the last run written, and left out (for want of a position or a line, or
    // refused as damaged).
    long long WrittenCount() const { return m_written; }
    long long LeftOutCount() const { return m_leftOutCount; }

    int m_bBinary = 0;         // binary data records (ending with their date/time stamp)
    int m_nAuxDigits = 2;      // decimals of the additional channels
    int m_bHeaderWritten = 0;  // the header of this run is out

    static constexpr int kDefaultBlockSize = 32768;

protected:
    // One block's records and results.
    struct TBlock {
        const CDataAndTimeStorage& data;
        int skipWithoutPosition;
        int auxCount;                    // additional channels in all
        const std::vector<double>& aux;  // record-major, auxCount per record
    };

    virtual int OnWriteBlock(const TBlock& block);
    // Base: "\rCompleted …" on stderr.
    virtual int OnProgress(double fraction, int recordsRead, int interpolated);
    // Base: the message on stderr.
    virtual void OnError(const std::string& message);
    // What a run that was written left out. Base: the message on stderr.
    virtual void OnNotice(const std::string& message);
    // Base: the header and a line end.
    virtual int OnWriteHeader(const std::string& header, int binary);
    // Base: the position text, the record and (for text records) a line end.
    virtual int OnWriteRecord(const std::string& position, const char* record, int length,
                              int binary);

    // Reports through OnError and marks the run as failed.
    void Fail(const std::string& message);
    // From OnWriteRecord, for an output that cannot hold the record it is given: the record
    // is not written; it is noted with the reason among what the run left out of the data
    // file, and told with it.
    void RefuseRecord(std::string reason);
    bool Write(const void* bytes, std::size_t size);
    bool Write(const std::string& text) { return Write(text.data(), text.size()); }

    // The record's bytes; text records lose their line end.
    void GetRecord(int index, std::string& record) const;
    // 0 without a line file; -1 when t lies on no line (the record is not written).
    int GetLineNumber(double t) const;

    // The header's column names.
    std::string HeaderText() const;

private:
    void Release();
    // Reads the line file and the additional files for the run, their refused lines noted in
    // the run's tallies; false after Fail when one cannot be read.
    bool ReadLinesAndAuxFiles(ToolRun& run);
    int RunBlocks(std::FILE* data, RefusedLines& dataRefused);
    // Positions, gaps, qualities and additional values of the block's records; returns the
    // number of additional channels.
    int InterpolateBlock(std::vector<double>& aux, int& interpolated);
    // After a run through the whole data file: fails one that wrote no record, else tells what
    // was written without a position, with `told`, the run's report of what its files left
    // out; `dataRefused` says whether the data file refused lines of its own.
    void TellWhatWasLeftOut(int recordsRead, bool dataRefused, std::string told);

    std::string m_dataName, m_gpsName, m_outputName, m_lineName;
    std::unique_ptr<CDataAndTimeStorage> m_data;
    std::unique_ptr<CGpsStorage> m_gps;
    std::unique_ptr<CLineStorage> m_lines;
    std::vector<TAuxFileSpec> m_auxFiles;
    std::vector<std::unique_ptr<CAuxStorage>> m_aux;  // the run's reading of m_auxFiles
    std::unique_ptr<OutputSet> m_output;
    std::string m_chunk;  // what Write hands the output, its capacity kept between writes
    long long m_dataSize = 100;
    int m_bNotLoaded = 1;
    double m_maxGap = 100000.0;
    int m_blockSize = kDefaultBlockSize;
    bool m_runFailed = false;
    bool m_progressOnStderr = false;
    bool m_reachedEnd = false;  // the run read the whole data file
    // Records of the run written, and written without a position (outside the fixes, when
    // they are not skipped).
    long long m_written = 0, m_writtenWithoutPosition = 0;
    // Records of the run left out for want of a position ("Skip data without position") or a
    // line, each with its reason, noted in the run's tally of the data file while it runs.
    RefusedLines* m_leftOut = nullptr;
    long long m_leftOutCount = 0;  // the data file's refused and left out records of the run
    CTimeSeries m_sx, m_sy, m_sh;
    std::vector<CTimeSeries> m_channels;  // one per additional channel
    int m_recordsRead = 0;
    // The record OnWriteRecord is given: its line in the data file and text, and whether the
    // writer refused it.
    long m_writingLine = 0;
    const std::string* m_writingRecord = nullptr;
    bool m_writingRefused = false;
};

}  // namespace tarvex
