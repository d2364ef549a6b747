/*
 * Works in two stages that share the object's members. Load probes the input files and keeps their
 * names, the block storage and the GPS time order; SetAuxFiles has to follow it, because Load
 * clears the additional files. Run opens everything again, holds fixes, lines and additional
 * channels in memory, and then RunBlocks repeats three steps: read a block into m_data, let
 * InterpolateBlock fill in its results, and hand both to OnWriteBlock, which formats them for the
 * OutputSet. Failure travels in m_runFailed and completion in m_reachedEnd, and from these two Run
 * decides whether the output is dropped, kept as a partial file or finished.
 */
#include "positioning/gps_interpolation/interpolator.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/c_locale.h"
#include "platform/output_set.h"
#include "platform/tool_run.h"
#include "positioning/gps_interpolation/fixed_text.h"
#include "positioning/gps_interpolation/parse_date_time.h"
#include "positioning/gps_parsing/parse_gps_line.h"

namespace tarvex {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The smallest block takes the longest text line with its added carriage return.
constexpr int kMinBlockSize = CDataStorage::kMaxLine + 3;

}  // namespace

// The storage exists from the start because Gps() dereferences it without a check.
CLoadableInterpolator::CLoadableInterpolator() : m_gps(std::make_unique<CGpsStorage>()) {}
// Defined here because the header only declares OutputSet, and destroying the unique_ptr to it
// needs the full type.
CLoadableInterpolator::~CLoadableInterpolator() = default;

// The GPS storage is replaced, not just emptied, so Gps() stays usable. A reference obtained from
// Gps() earlier dangles after this, and projection settings fall back to their defaults, so they
// have to be set after Load.
void CLoadableInterpolator::Release() {
    m_data.reset();
    m_lines.reset();
    m_auxFiles.clear();
    m_aux.clear();
    m_gps = std::make_unique<CGpsStorage>();
    m_bNotLoaded = 1;
}

// For use during a run: the flag is what makes Run drop the output and return 0. Load and
// SetAuxFiles call OnError directly, as they have no run to fail.
void CLoadableInterpolator::Fail(const std::string& message) {
    m_runFailed = true;
    OnError(message);
}

int CLoadableInterpolator::Load(const std::string& dataFile, const std::string& gpsFile,
                                const std::string& lineFile, const std::string& outputFile,
                                double maxGap, int blockSize) {
    ResetGpsPatternChoice();
    Release();
    m_maxGap = maxGap;
    m_dataName = dataFile;
    m_gpsName = gpsFile;
    m_lineName = lineFile;
    m_outputName = outputFile;
    // Zero, negative or too small sizes are raised to the minimum instead of being refused.
    m_blockSize = std::max(blockSize, kMinBlockSize);
    m_data = std::make_unique<CDataAndTimeStorage>(m_blockSize);
    // OnError comes before Release, so an override still finds the loaded state when it is called.
    auto fail = [this](const char* message) {
        OnError(message);
        Release();
        return 0;
    };
    if (m_data->failed()) return fail("Can not allocate data storage");
    FilePtr data(std::fopen(dataFile.c_str(), "rb"));
    if (!data) return fail("Can not open data file");
    FilePtr gps(std::fopen(gpsFile.c_str(), "rb"));
    if (!gps) return fail("Can not open gps file");
    std::error_code ec;
    // The error_code overload reports a failure through ec instead of throwing. Refusing an empty
    // file also keeps m_dataSize above zero for the progress fraction.
    const auto size = std::filesystem::file_size(dataFile, ec);
    if (ec || size == 0) return fail("Zero length for data file");
    m_dataSize = static_cast<long long>(size);
    if (!m_gps->DetectTimeOrder(gps.get())) return fail("Error processing GPS file");
    if (!lineFile.empty() && !FilePtr(std::fopen(lineFile.c_str(), "rb")))
        return fail("Can not open line number file");
    m_bNotLoaded = 0;
    return 1;
}

// All or nothing: the old list is dropped first and the new one is taken over only when every file
// opens, so a failure leaves no additional files at all. The files are merely opened here; their
// rows are read in each run.
int CLoadableInterpolator::SetAuxFiles(const std::vector<TAuxFileSpec>& files) {
    m_aux.clear();
    m_auxFiles.clear();
    for (const TAuxFileSpec& spec : files) {
        if (!FilePtr(std::fopen(spec.path.c_str(), "rb"))) {
            OnError("Can not open additional data file: " + spec.path);
            return 0;
        }
    }
    m_auxFiles = files;
    return 1;
}

// m_aux is filled in the order of m_auxFiles, and that order fixes the additional columns in both
// the header and the records.
bool CLoadableInterpolator::ReadLinesAndAuxFiles(ToolRun& run) {
    m_lines.reset();
    if (!m_lineName.empty()) {
        FilePtr lines(std::fopen(m_lineName.c_str(), "rb"));
        if (!lines) {
            Fail("Can not open line number file");
            return false;
        }
        m_lines = std::make_unique<CLineStorage>();
        if (m_lines->failed()) {
            Fail("Can not create line storage");
            return false;
        }
        m_lines->Read(lines.get(), run.Refused(m_lineName));
    }
    m_aux.clear();
    for (const TAuxFileSpec& spec : m_auxFiles) {
        auto aux = std::make_unique<CAuxStorage>();
        if (!aux->Open(spec, run.Refused(spec.path))) {
            Fail("Can not open additional data file: " + spec.path);
            return false;
        }
        m_aux.push_back(std::move(aux));
    }
    return true;
}

int CLoadableInterpolator::Run() {
    if (m_bNotLoaded) return 0;
    CLocaleScope cLocale;
    // Reset ahead of the early returns below, so that a run failing to open a file reports zero
    // counts and not those of the run before.
    m_runFailed = false;
    m_bHeaderWritten = 0;
    m_reachedEnd = false;
    m_written = m_writtenWithoutPosition = 0;
    m_leftOutCount = 0;
    m_recordsRead = 0;
    m_data->Restart();
    FilePtr data(std::fopen(m_dataName.c_str(), "rb"));
    if (!data) {
        Fail("Can not open data file");
        return 0;
    }
    FilePtr gps(std::fopen(m_gpsName.c_str(), "rb"));
    if (!gps) {
        Fail("Can not open gps file");
        return 0;
    }
    if (m_outputName.empty()) {
        Fail("Can not open output file\nNo output file name given.");
        return 0;
    }
    // The output replaces its file only once complete; it must not be one of the inputs.
    m_output = std::make_unique<OutputSet>();
    for (const std::string& input : {m_dataName, m_gpsName, m_lineName}) m_output->AddInput(input);
    for (const TAuxFileSpec& a : m_auxFiles) m_output->AddInput(a.path);
    m_output->AddOutput(m_outputName);
    if (!m_output->Open()) {
        // The text is copied before the reset destroys the object it comes from.
        const std::string reason = m_output->errorText();
        m_output.reset();
        Fail("Can not open output file\n" + reason);
        return 0;
    }
    // What the run's files leave out, noted as they are read: told with the run's notice or
    // failure, or on its own after a stop or a failure told before. Reported file by file:
    // the data, the GPS, the additional files, the line file.
    ToolRun leftOut([this](const std::string& text) { OnNotice(text); });
    RefusedLines& dataRefused = leftOut.Refused(m_dataName);
    leftOut.Refused(m_gpsName);
    for (const TAuxFileSpec& a : m_auxFiles) leftOut.Refused(a.path);
    if (!m_lineName.empty()) leftOut.Refused(m_lineName);
    if (!ReadLinesAndAuxFiles(leftOut)) {
        // The helper has already reported the failure through Fail, so only the output is left to
        // abandon.
        m_output->Stop(RunEnd::Failed, Partial::Drop);
        m_output.reset();
        return 0;
    }
    // A GPS file that is also the data file shares its tally: only what the data pass notes
    // counts as the data's.
    m_gps->LoadFixes(gps.get(), leftOut.Refused(m_gpsName));
    // For example, when one file serves as both and the GPS pass noted 3 lines, a count of 8 after
    // the data pass gives 5 for the data.
    const int beforeData = dataRefused.Count();
    // Points into the local tally for the duration of RunBlocks only. OnWriteBlock uses it
    // unchecked, so it can't be called outside that span.
    m_leftOut = &dataRefused;
    RunBlocks(data.get(), dataRefused);
    m_leftOut = nullptr;
    m_leftOutCount = dataRefused.Count() - beforeData;
    // The progress line ends without a line feed; this one keeps the next message from being
    // written over it.
    if (m_progressOnStderr) std::fputs("\n", stderr);
    m_progressOnStderr = false;
    m_output->CountRecord(0, static_cast<std::size_t>(m_written));
    bool stopped = false;
    // Failure is tested before the end of the file, because a failed run usually hasn't reached
    // the end either and would otherwise be kept as a run stopped by the user.
    if (m_runFailed) {
        m_output->Stop(RunEnd::Failed, Partial::Drop);
    } else if (!m_reachedEnd) {
        // Stopped by the user: what was written is kept, never over the file the user had.
        stopped = true;
        m_output->Stop(RunEnd::Cancelled, Partial::Keep, "The interpolation was stopped.");
        OnError(m_output->errorText());
    } else {
        // Comes before Finish because it fails a run that wrote no record, and the output must
        // then be dropped before it can replace an existing file.
        TellWhatWasLeftOut(m_recordsRead, m_leftOutCount > 0, leftOut.TakeReport());
        if (m_runFailed)
            m_output->Stop(RunEnd::Failed, Partial::Drop);
        else if (m_output->Finish() != RunOutcome::Done)
            Fail("Can not write output file\n" + m_output->errorText());
    }
    m_output.reset();
    return m_runFailed || stopped ? 0 : 1;
}

// The outcome is left in m_reachedEnd, m_runFailed and m_recordsRead; Run doesn't look at the
// return value.
int CLoadableInterpolator::RunBlocks(std::FILE* data, RefusedLines& dataRefused) {
    int recordsRead = 0, interpolated = 0;
    long long consumed = 0;
    std::vector<double> aux;
    // The series see every fix and every additional row: each block, in whatever order the
    // blocks come, finds its brackets in them.
    const CGpsStorage& g = *m_gps;
    const int fixes = static_cast<int>(g.m_time.size());
    // The three series share one time array and count, so a pair of bracketing indices found in
    // one holds for the others and for m_quality. They are set up in every run because LoadFixes
    // refills the vectors they are given.
    m_sx.Init(g.m_time.data(), g.m_x.data(), fixes);
    m_sy.Init(g.m_time.data(), g.m_y.data(), fixes);
    m_sh.Init(g.m_time.data(), g.m_height.data(), fixes);
    m_channels.clear();
    // Channels are laid out file by file, then by channel within the file, the same nesting
    // HeaderText uses for the column names.
    for (const auto& a : m_aux) {
        const int rows = static_cast<int>(a->Times().size());
        for (int k = 0; k < a->ChannelCount(); ++k) {
            m_channels.emplace_back();
            m_channels.back().Init(a->Times().data(), a->Values(k).data(), rows, a->IsAngle());
        }
    }
    for (;;) {
        int endOfFile = 0;
        if (m_bBinary) {
            if (!m_data->ReadBlock(data, endOfFile)) {
                m_reachedEnd = true;
                // nothing left out: the data file is at its end
                break;
            }
            m_data->IndexRecords(nullptr, CDataStorage::kStampLength, dataRefused);
            // A block that is full and still holds no complete record can't be helped by reading
            // on. With fewer bytes loaded than the block size, having no record is not an error.
            if (m_data->RecordCount() == 0 && m_data->LoadedBytes() >= m_blockSize) {
                Fail("A data record is longer than the data block of " +
                     std::to_string(m_blockSize) + " bytes");
                // nothing left out: the run fails and says why
                return 0;
            }
        } else {
            m_data->ReadLines(data, &endOfFile, nullptr, dataRefused);
        }
        const int auxCount = InterpolateBlock(aux, interpolated);
        recordsRead += m_data->RecordCount();
        consumed += m_data->BytesRead();
        // Half of a file consumed gives 0.5. The cap matters when more bytes are read than the
        // size taken in Load, as when the file has grown since.
        const double fraction =
            m_dataSize > 0 ? std::min(1.0, double(consumed) / double(m_dataSize)) : 1.0;
        OnProgress(fraction, recordsRead, interpolated);
        // Holds references to the storage and to aux, both overwritten by the next pass, so a
        // writer must not keep it beyond the call.
        const TBlock block{*m_data, m_gps->Projection().skipWithoutPosition, auxCount, aux};
        // A 0 without a call to Fail leaves m_reachedEnd false, which Run takes as a stop by the
        // user. This holds for the last block too, since the end of the file is tested afterwards.
        // The result of OnProgress has no such effect.
        if (!OnWriteBlock(block) || m_runFailed) break;
        if (endOfFile) {
            m_reachedEnd = true;
            // nothing left out: the data file is at its end
            break;
        }
    }
    m_recordsRead = recordsRead;
    return 1;
}

void CLoadableInterpolator::TellWhatWasLeftOut(int recordsRead, bool dataRefused,
                                               std::string told) {
    // Added before the branches below, so both the notice and the failure text include it.
    if (m_lines) {
        const std::string noLine = m_lines->NoLineText(m_lineName);
        if (!noLine.empty()) told += (told.empty() ? "" : "\n") + noLine;
    }
    if (m_written > 0) {
        // Every run tells what it did not write, and what it wrote without a position.
        std::string notice;
        const long long unplaced = m_writtenWithoutPosition;
        if (unplaced > 0)
            notice = (unplaced == 1 ? std::string("1 record was")
                                    : std::to_string(unplaced) + " records were") +
                     " written without a position: outside the fixes of " + m_gpsName + ".";
        if (!told.empty()) notice += (notice.empty() ? "" : "\n") + told;
        if (!notice.empty()) OnNotice(notice);
        return;
    }
    // If records were read, all of them were left out and the reasons follow in `told`. If none
    // were read, the message separates a file whose lines were refused from one that has no timed
    // record.
    const std::string why =
        recordsRead > 0 ? "."
        : dataRefused   ? ": no record of " + m_dataName + " has a date and time that can be read."
                        : ": " + m_dataName + " holds no record with a date and time.";
    Fail("No record was written to " + m_outputName + why + (told.empty() ? "" : "\n" + told));
}

// Results go into the block's own arrays, except the channels, which go into aux. `interpolated`
// runs on over all blocks and counts placed records only.
int CLoadableInterpolator::InterpolateBlock(std::vector<double>& aux, int& interpolated) {
    CDataAndTimeStorage& d = *m_data;
    const int n = d.RecordCount();
    int auxCount = 0;
    for (const auto& a : m_aux) auxCount += a->ChannelCount();
    // One row per record: with 3 records and 2 channels there are 6 values, and channel 0 of
    // record 1 is at 1 * 2 + 0 = 2.
    aux.assign(std::size_t(n) * std::size_t(auxCount), kNoValue);
    const CGpsStorage& g = *m_gps;
    for (int i = 0; i < n; ++i) {
        const double t = d.m_time[std::size_t(i)];
        int outside = 1, gap = 0, ignored = 0, lower = 0, upper = 0;
        // This call alone decides whether the record is outside, its gap flag and its bracketing
        // fixes. The y and height series have the same times, so their flags are discarded.
        double x = m_sx.Interpolate(t, outside, gap, m_maxGap, &lower, &upper);
        double y = m_sy.Interpolate(t, ignored, ignored, m_maxGap);
        double h = m_sh.Interpolate(t, ignored, ignored, m_maxGap);
        // A fix that could not be placed has no position to share with its neighbours.
        if (!outside &&
            (g.m_x[std::size_t(lower)] <= kNoValue || g.m_x[std::size_t(upper)] <= kNoValue))
            outside = 1;
        const std::size_t r = std::size_t(i);
        if (outside) {
            // kNoValue is the mark OnWriteBlock tests to skip the record or to count it as written
            // without a position.
            d.m_x[r] = d.m_y[r] = d.m_height[r] = kNoValue;
            d.m_gap[r] = 0;
            d.m_quality[r] = 0;
        } else {
            d.m_x[r] = x;
            d.m_y[r] = y;
            d.m_height[r] = h;
            d.m_gap[r] = gap;
            // The lower number of the two bracketing fixes is taken: qualities 4 and 1 give 1.
            d.m_quality[r] =
                std::min(g.m_quality[std::size_t(lower)], g.m_quality[std::size_t(upper)]);
            ++interpolated;
        }
        // Channels are resampled independently of the position, so a record outside the fixes can
        // still carry channel values, and a placed one can lack them.
        for (int k = 0; k < auxCount; ++k) {
            int o = 1, ga = 0;
            const double v = m_channels[std::size_t(k)].Interpolate(t, o, ga, m_maxGap);
            aux[r * std::size_t(auxCount) + std::size_t(k)] = o ? kNoValue : v;
        }
    }
    return auxCount;
}

// The carriage return rewrites the same line each time. The flag tells Run to end that line; an
// override that doesn't set it gets no line feed.
int CLoadableInterpolator::OnProgress(double fraction, int recordsRead, int interpolated) {
    std::fprintf(stderr, "\rCompleted %.1lf%% total:%d interpolated %d", fraction * 100.0,
                 recordsRead, interpolated);
    m_progressOnStderr = true;
    return 0;
}

void CLoadableInterpolator::OnError(const std::string& message) {
    std::fprintf(stderr, "CLoadableInterpolator error: %s\n", message.c_str());
}

void CLoadableInterpolator::OnNotice(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
}

// Copies by length, so binary records may contain zero bytes. Returns false when no run has an
// output open, and reports nothing itself: the callers turn false into Fail.
bool CLoadableInterpolator::Write(const void* bytes, std::size_t size) {
    if (!m_output) return false;
    m_chunk.assign(static_cast<const char*>(bytes), size);
    return m_output->Write(0, m_chunk);
}

// The columns must stay in the order in which OnWriteBlock appends the values, with the original
// record last. Additional names appear only once a run has filled m_aux.
std::string CLoadableInterpolator::HeaderText() const {
    std::string header = m_gps->IsProjectedOutput()
                             ? "X       Y    GPS_HEIGHT GAP  GPS-QC LINE "
                             : "Longitude Latitude GPS_HEIGHT GAP  GPS-QC LINE ";
    for (const auto& a : m_aux)
        for (int k = 0; k < a->ChannelCount(); ++k) header += " " + a->Name(k) + " ";
    return header + "DATA ";
}

// The header is text with a line end even for binary output; `binary` only selects the error
// message.
int CLoadableInterpolator::OnWriteHeader(const std::string& header, int binary) {
    if (!Write(header) || !Write("\r\n", 2)) {
        Fail(std::string(binary ? "Error write header into output binary file"
                                : "Error write header into output asci file") +
             "\n" + (m_output ? m_output->errorText() : std::string()));
        return 0;
    }
    return 1;
}

int CLoadableInterpolator::OnWriteRecord(const std::string& position, const char* record,
                                         int length, int binary) {
    // A binary record directly follows the space that ends the position text and gets no line end,
    // since added bytes would become part of the binary data.
    const bool ok =
        Write(position) && Write(record, std::size_t(length)) && (binary || Write("\r\n", 2));
    if (!ok) {
        Fail(std::string(binary ? "Error write binary data into output file"
                                : "Error write ascii data into output file") +
             "\n" + (m_output ? m_output->errorText() : std::string()));
        return 0;
    }
    return 1;
}

// Does nothing outside OnWriteRecord, and only the first reason for a record is noted. The writer
// must still return nonzero after refusing, because 0 ends the run.
void CLoadableInterpolator::RefuseRecord(std::string reason) {
    if (!m_writingRecord || m_writingRefused) return;
    m_writingRefused = true;
    m_leftOut->Note(m_writingLine, *m_writingRecord, std::move(reason));
}

void CLoadableInterpolator::GetRecord(int index, std::string& record) const {
    const std::size_t i = std::size_t(index);
    record.assign(m_data->Buffer() + m_data->Offsets()[i], std::size_t(m_data->Lengths()[i]));
    if (m_bBinary) return;
    // Removes at most two characters: "abc\r\n" becomes "abc", while "abc\r\r\n" keeps one
    // carriage return.
    for (int k = 0; k < 2 && !record.empty() && (record.back() == '\n' || record.back() == '\r');
         ++k)
        record.pop_back();
    // A text record ends at its first zero byte.
    record.resize(std::strlen(record.c_str()));
}

int CLoadableInterpolator::GetLineNumber(double t) const {
    return m_lines ? m_lines->LineAt(t) : 0;
}

int CLoadableInterpolator::OnWriteBlock(const TBlock& block) {
    const CDataAndTimeStorage& d = block.data;
    // Written with the first block and not on opening, when the additional files have been read
    // and their column names are known.
    if (!m_bHeaderWritten) {
        if (!OnWriteHeader(HeaderText(), m_bBinary)) return 0;
        m_bHeaderWritten = 1;
    }
    const int digits = m_gps->IsProjectedOutput() ? 2 : 10;
    std::string position, record;
    for (int i = 0; i < d.RecordCount(); ++i) {
        const std::size_t r = std::size_t(i);
        // Tested before the line number, so a record lacking both a position and a line is noted
        // once, for its position.
        if (block.skipWithoutPosition && d.m_x[r] <= kNoValue) {
            GetRecord(i, record);
            m_leftOut->Note(
                d.m_recordLine[r], record,
                "it got no position from " + m_gpsName + " (\"Skip data without position\")");
            continue;
        }
        // 0, the value without a line file, is written in the LINE column like any other number.
        const int line = GetLineNumber(d.m_time[r]);
        if (line == -1) {
            GetRecord(i, record);
            m_leftOut->Note(d.m_recordLine[r], record, "it lies on no line of " + m_lineName);
            continue;
        }
        double first = 0, second = 0;
        // When records without a position aren't skipped, ToOutput receives kNoValue for both
        // coordinates, which an override has to expect.
        m_gps->ToOutput(d.m_x[r], d.m_y[r], first, second);
        // "%.2lf %.2lf %.3lf %d %d %d " (or ten decimals for degrees), then the additional
        // values with their own decimals.
        position.clear();
        AppendFixed(position, first, digits);
        position += ' ';
        AppendFixed(position, second, digits);
        position += ' ';
        AppendFixed(position, d.m_height[r], 3);
        for (int value : {d.m_gap[r], d.m_quality[r], line}) {
            position += ' ';
            AppendInt(position, value);
        }
        position += ' ';
        for (int k = 0; k < block.auxCount; ++k) {
            AppendFixed(position, block.aux[r * std::size_t(block.auxCount) + std::size_t(k)],
                        m_nAuxDigits);
            position += ' ';
        }
        GetRecord(i, record);
        // Gives RefuseRecord its context for this one call. The pointer refers to a local string
        // and is cleared right after the call.
        m_writingLine = d.m_recordLine[r];
        m_writingRecord = &record;
        m_writingRefused = false;
        const int written =
            OnWriteRecord(position, record.data(), static_cast<int>(record.size()), m_bBinary);
        m_writingRecord = nullptr;
        // Leaves before the counters, so a record whose writing failed isn't counted as written.
        if (!written) return 0;
        // Left out by the writer, with its reason noted in RefuseRecord.
        if (m_writingRefused) continue;
        ++m_written;
        // Counts a subset of m_written: 10 records of which 3 have no position give 10 and 3.
        if (d.m_x[r] <= kNoValue) ++m_writtenWithoutPosition;
    }
    return 1;
}

}  // namespace tarvex
