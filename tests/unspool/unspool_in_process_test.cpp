// The main program's in-process run of the converter's main routine.
#include <unistd.h>

#include <cstdio>

#include <gtest/gtest.h>

#include "instruments/dump/dump_decoder_facade.h"
#include "instruments/dump/dump_decoder_state.h"
#include "instruments/dump/unspool_main_routine.h"
#include "support/dump/dump_encoder.h"
#include "support/dump/dump_examples.h"
#include "support/temp_dir.h"

namespace tarvex::test {
namespace {

// Captures what a file descriptor receives while it lives.
class CaptureFd {
public:
    // Saves a duplicate of the descriptor and then points the descriptor at a temporary file, so
    // output written through stdio or directly to the descriptor is caught.
    explicit CaptureFd(int fd) : m_fd(fd) {
        // Text still buffered from before the capture must reach its real destination first, or it
        // would land in the temporary file.
        std::fflush(nullptr);
        m_saved = ::dup(fd);
        m_file = std::tmpfile();
        ::dup2(::fileno(m_file), fd);
    }
    // Ends the capture and returns the text. The saved descriptor and the file are closed here, so
    // this is called once for each object.
    std::string Take() {
        // Buffered text has to be pushed out while the descriptor still points at the file; after
        // the swap it would go to the real output.
        std::fflush(nullptr);
        ::dup2(m_saved, m_fd);
        ::close(m_saved);
        // The redirected descriptor shares its file position with this stream, so the position is
        // at the end of what was written.
        std::rewind(m_file);
        std::string text;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, m_file)) > 0) text.append(buf, n);
        std::fclose(m_file);
        return text;
    }

private:
    // m_saved holds the duplicate of the original target until Take puts it back.
    int m_fd, m_saved;
    std::FILE* m_file;
};

TEST(UnspoolInProcess, PrintsNothingAndKeepsTheErrorText) {
    TempDir dir;
    dir.Write("in.bin", Bytes(ExampleDump("sample")));
    const std::string in = (dir / "in.bin").string();
    CaptureFd out(1), err(2);
    const int ok = RunUnspoolInProcess({"", in, (dir / "out.stn").string()});
    // Copied at once, because the next run sets the error text anew.
    const std::string okText = GetUnspoolErrorText();
    const int usage = RunUnspoolInProcess({"", in, "x.stn", "-Q1"});
    const std::string usageText = GetUnspoolErrorText();
    // Both descriptors are restored before the first check, so that a failure report reaches the
    // real output.
    const std::string stdoutText = out.Take();
    const std::string stderrText = err.Take();
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(okText, "");
    EXPECT_EQ(usage, 19);
    EXPECT_EQ(usageText, "\n\tInvalid switch (ERROR 19)\n");
    EXPECT_EQ(stdoutText, "");
    // The error does go to standard error, with one newline more than the stored text has;
    // standard output stays empty even then.
    EXPECT_EQ(stderrText, "\n\tInvalid switch (ERROR 19)\n\n");
}

TEST(UnspoolInProcess, CancelGivesError23AndRemovesThePartialOutput) {
    TempDir dir;
    DumpEncoder e;
    // Enough records for the progress callback to be called at least 50 times.
    for (uint32_t i = 0; i < 5000; ++i) e.Reading(i * 10, static_cast<int32_t>(i * 7), 0);
    dir.Write("in.bin", Bytes(e.Build()));
    dir.Write("out.stn", "kept\r\n");
    int calls = 0;
    // A nonzero return asks the converter to stop; the 50th call gives it, well after the
    // conversion has begun.
    auto cancelAt50 = [&](long, long, const char*, int, int) { return ++calls == 50 ? 1 : 0; };
    CaptureFd err(2);
    const int code = RunUnspoolInProcess(
        {"", (dir / "in.bin").string(), (dir / "out.stn").string()}, cancelAt50);
    // The text is dropped; the call is here to restore standard error before the checks.
    err.Take();
    EXPECT_EQ(code, 23);
    EXPECT_STREQ(GetUnspoolErrorText(), "\n\tConversion has been canceled by user (ERROR 23)\n");
    // The earlier file survives a canceled run just as it survives a failed one.
    EXPECT_EQ(TempDir::Read(dir / "out.stn"), "kept\r\n");
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"in.bin", "out.stn"}));
}

TEST(UnspoolInProcess, SerialChannelScanDecodesTwentyRecords) {
    TempDir dir;
    DumpEncoder e;
    // Records are decoded newest first, so index 99 is the first and the serial record at 85 is
    // the 15th, inside the 20 that a scan decodes.
    for (uint32_t i = 0; i < 100; ++i) {
        if (i == 85)
            e.SerialText(i * 10, "12.5 7 -3", 1, 4);
        else
            e.Reading(i * 10, static_cast<int32_t>(i), 0);
    }
    dir.Write("in.bin", Bytes(e.Build()));
    BeginSerialChannelScan();
    const int code = RunUnspoolInProcess({"", (dir / "in.bin").string(), "/dev/null"});
    int counts[10];
    int largest = 0;
    EndSerialChannelScan(counts, 10, &largest);
    EXPECT_EQ(code, 0);
    EXPECT_STREQ(GetUnspoolErrorText(), "");
    // The scan stops after 20 of the 100 records and still returns 0.
    EXPECT_EQ(ProcessDumpDecoder().recordsDecoded(), 20);
    // The text \"12.5 7 -3\" holds three values and was logged on serial channel 1, so that entry
    // and the largest count are both 3.
    EXPECT_EQ(counts[1], 3);
    EXPECT_EQ(largest, 3);
    // "NUL" names the null device too.
    BeginSerialChannelScan();
    EXPECT_EQ(RunUnspoolInProcess({"", (dir / "in.bin").string(), "NUL"}), 0);
    EndSerialChannelScan(counts, 10, &largest);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"in.bin"});
}

TEST(UnspoolInProcess, LastDecodedYearFollowsTheReadings) {
    TempDir dir;
    DumpOptions v2;
    v2.major = 2;
    DumpEncoder e(v2);
    // A day has 864,000 tenths of a second, so this is 365 days and 5 seconds after the start of
    // the base year 1994.
    e.Reading(365u * 864000u + 50, 1000, 0);  // 1995
    e.Mark(2u * 365u * 864000u, 0, 0, 1, 1);  // 1996, newer than the reading
    dir.Write("in.bin", Bytes(e.Build()));
    // A starting value that no record here could give, so 95 at the end must have been set by the
    // run.
    SetLastDecodedYear(60);
    ASSERT_EQ(RunUnspoolInProcess({"", (dir / "in.bin").string(), (dir / "out.stn").string(), "-R0",
                                   "-M1", "-D1", "-P1", "-U1", "-F1", "-S1"}),
              0);
    // The later mark from 1996 does not count, although it is decoded before the reading.
    EXPECT_EQ(GetLastDecodedYear(), 95);
    EXPECT_EQ(GetDumpMinorFFFlag(), 0);
}

}  // namespace
}  // namespace tarvex::test
