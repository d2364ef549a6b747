// Random record sequences packed by the test encoder and decoded again, compared against
// lines formatted here independently of the station-line writer.
#include <cstdio>
#include <random>

#include <gtest/gtest.h>

#include "decode_bytes.h"
#include "support/dump/dump_encoder.h"

namespace tarvex::test {
namespace {

// Times stay inside January of the base year, so the calendar is plain arithmetic here.
std::string TimeDate(uint32_t tenths, int year) {
    // Time counts tenths of a second from midnight on 1 January. For example 864125 tenths give s
    // = 86412, so the hour wraps to 00, the seconds are 12, the last tenth prints as .50 and the
    // day is 86412 / 86400 + 1 = 2.
    const uint32_t s = tenths / 10;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02u:%02u:%02u.%02u 01/%02u/%02d", s / 3600 % 24, s / 60 % 60,
                  s % 60, (tenths % 10) * 10, s / 86400 + 1, year);
    return buf;
}

struct Generated {
    std::vector<uint8_t> file;
    std::vector<std::string> lines;  // newest first, as the decoder writes them
};

// Builds one random file together with the lines its records must decode to. The seed fixes the
// sequence of draws, so adding, dropping or reordering a pick changes everything drawn after it.
Generated Generate(unsigned seed, int major, CodePolicy policy) {
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // Draws the next value of a running series: unchanged, up to 100 away, up to 30000 away, or
    // any 32-bit pattern. The encoder thus meets repeats, small steps and jumps over the full
    // range.
    auto value = [&](int32_t previous) -> int32_t {
        switch (pick(0, 3)) {
            case 0:
                return previous;
            case 1:
                return previous + pick(-100, 100);
            case 2:
                return previous + pick(-30000, 30000);
            default:
                return static_cast<int32_t>(rng());
        }
    };
    auto text = [&](int maxLength) {
        std::string t(static_cast<size_t>(pick(0, maxLength)), ' ');
        // The alphabet holds 26 letters, 10 digits and 6 other characters, 42 in all, so indexes 0
        // to 41 reach each of them and never the terminating zero.
        for (char& c : t) c = "abcdefghijklmnopqrstuvwxyz0123456789 ,.$*-"[pick(0, 41)];
        return t;
    };
    DumpOptions options;
    options.major = major;
    options.policy = policy;
    DumpEncoder e(options);
    const int year = major == 2 ? 94 : 3;
    std::vector<std::string> lines;
    uint32_t time = static_cast<uint32_t>(pick(0, 100000));
    int32_t v1 = 48000000, v2 = 47000000, x = 0, y = 0, line = 1, mark = 1;
    char buf[512];
    const int records = pick(50, 400);
    for (int i = 0; i < records; ++i) {
        time += static_cast<uint32_t>(pick(0, 3) == 0 ? pick(0, 200000) : pick(1, 30));
        const int kind = pick(0, 19);
        if (kind < 9) {
            v1 = value(v1);
            v2 = value(v2);
            // -1 means that no status is given; the decoded line then shows 0, the same as for a
            // status of 0.
            const int status = pick(0, 4) == 0 ? pick(0, 255) : -1;
            e.Reading(time, v1, v2, status);
            std::snprintf(buf, sizeof buf, "0  %10.3f %10.3f %s %3d\r\n", v1 / 1000.0, v2 / 1000.0,
                          TimeDate(time, year).c_str(), status < 0 ? 0 : status);
        } else if (kind < 12) {
            x = value(x);
            y = value(y);
            line = value(line);
            mark = value(mark);
            const int counter = pick(0, 70000);
            const uint8_t flag = static_cast<uint8_t>(pick(0, 255));
            const bool discontinuity = kind == 11;
            const int number = pick(-70000, 70000);
            if (discontinuity)
                e.Discontinuity(time, x, y, line, mark, number, flag, counter);
            else
                e.Mark(time, x, y, line, mark, flag, counter);
            // x and y are whole hundredths, printed as x / 100. A discontinuity shares the columns
            // of a mark, but its line starts with 6 and gets one more column below, which is why
            // the length so far is kept in n.
            int n = std::snprintf(buf, sizeof buf, "%d  %12.3f %12.3f %s %10d %11d %11d %3d",
                                  discontinuity ? 6 : 3, x / 100.0, y / 100.0,
                                  TimeDate(time, year).c_str(), counter, line, mark, flag);
            if (discontinuity) n += std::snprintf(buf + n, sizeof buf - n, " %10d", number);
            std::snprintf(buf + n, sizeof buf - n, "\r\n");
        } else if (kind < 14) {
            const bool pause = kind == 12;
            pause ? e.Pause(time) : e.Unpause(time);
            std::snprintf(buf, sizeof buf, "%-2d %s\r\n", pause ? 9 : 12,
                          TimeDate(time, year).c_str());
        } else if (kind < 17) {
            const std::string t = text(248);
            const int channel = major == 3 ? pick(0, 3) : 0;
            const int word = major == 3 ? pick(0, 16383) : 0;
            e.SerialText(time, t, channel, word);
            // The space flag puts a blank before a number that is not negative, so the columns
            // stay apart even at full width: word 16383 on channel 2 prints as " 16383 2".
            if (major == 3)
                std::snprintf(buf, sizeof buf, "21 %s %s% 4d% 1d\r\n", t.c_str(),
                              TimeDate(time, year).c_str(), word, channel);
            else
                std::snprintf(buf, sizeof buf, "21 %s %s\r\n", t.c_str(),
                              TimeDate(time, year).c_str());
        } else if (kind < 19) {
            // Version 2 field-note words from 38 on share their bytes with block 0.
            const std::string t = text(major == 2 ? 152 : 248);
            e.FieldNote(time, t);
            std::snprintf(buf, sizeof buf, "33 %s %s\r\n", t.c_str(), TimeDate(time, year).c_str());
        } else {
            e.Filler();
            // Filler decodes to no line, so the text left from the record before must be cleared
            // or it would be expected twice.
            buf[0] = '\0';
            if (pick(0, 1)) e.NewBlock();
        }
        if (buf[0]) lines.push_back(buf);
        // After 25 full days the time starts over within the first 10000 seconds. The largest step
        // is under six hours, so no printed day goes past 26, and the encoder may also meet a time
        // that runs backwards.
        if (time > 25u * 864000u) time = static_cast<uint32_t>(pick(0, 100000));  // stay in January
    }
    e.NewBlock();  // an empty last block
    return {e.Build(), {lines.rbegin(), lines.rend()}};
}

// Two versions, two policies and twelve seeds make 48 files. The first mismatch ends the test, and
// the trace names the combination that Generate needs to build that file again.
TEST(DumpRoundTrip, RandomRecordsDecodeToWhatWasEncoded) {
    for (int major : {2, 3}) {
        for (CodePolicy policy : {CodePolicy::Compact, CodePolicy::Absolute}) {
            for (unsigned seed = 1; seed <= 12; ++seed) {
                SCOPED_TRACE(testing::Message() << "major " << major << " policy "
                                                << static_cast<int>(policy) << " seed " << seed);
                Generated g = Generate(seed, major, policy);
                DecodeOutcome o = DecodeBytes(g.file);
                ASSERT_EQ(o.errorCode, 0) << o.errorText;
                std::string expected;
                for (const auto& l : g.lines) expected += l;
                ASSERT_EQ(o.text, expected);
            }
        }
    }
}

}  // namespace
}  // namespace tarvex::test
