/*
 * Samples the serial records of a station file to learn how many values each channel carries. The
 * file is read in large blocks and handed on line by line; a cheap test on the raw bytes drops
 * most other lines before they are copied and split into tokens. What remains is checked for tag,
 * GPS sentence and channel, and its numbers are counted. The scan ends early once enough records
 * were seen, so a channel that first appears later is not reported.
 */
#include "model/document/stn_serial_scan.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/scan_numbers.h"

namespace tarvex {
namespace {

std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> tokens;
    std::istringstream in(line);
    std::string token;
    while (in >> token) tokens.push_back(token);
    return tokens;
}

bool IsGpsSentence(const std::string& token) {
    if (token.rfind("$GP", 0) == 0 || token.rfind("$PT", 0) == 0) return true;
    // Takes GGA sentences of other talkers, such as "$GNGGA". The size is tested first because
    // compare throws when its start lies past the end of the string.
    return token.size() >= 6 && token[0] == '$' && token.compare(3, 3, "GGA") == 0;
}

// The record's channel, -1 when its last token is not a channel number 0-9.
int ChannelOf(const std::string& last) {
    if (last.size() != 1 || last[0] < '0' || last[0] > '9') return -1;
    return last[0] - '0';
}

// Feeds fn every line of the file as std::getline would give it, without the newline.
class LineScanner {
public:
    explicit LineScanner(std::FILE* file) : m_file(file), m_block(kBlock) {}

    // fn gets pointers into the block or the carried text, valid only during the call, and returns
    // false to stop the reading.
    template <class Fn>
    void Each(Fn&& fn) {
        std::string carried;
        bool carrying = false;
        for (;;) {
            const std::size_t got = std::fread(m_block.data(), 1, kBlock, m_file);
            if (got == 0) break;
            const char* p = m_block.data();
            const char* end = p + got;
            while (p < end) {
                const char* newline = static_cast<const char*>(std::memchr(p, '\n', end - p));
                if (!newline) {
                    // The block ended inside a line. Its start is kept and joined with the
                    // following blocks until a newline turns up, however many blocks that takes.
                    carried.append(p, end);
                    carrying = true;
                    break;
                }
                bool go;
                if (carrying) {
                    carried.append(p, newline);
                    go = fn(carried.data(), carried.data() + carried.size());
                    carried.clear();
                    carrying = false;
                } else {
                    go = fn(p, newline);
                }
                if (!go) return;
                p = newline + 1;
            }
        }
        // A last line without a newline still counts as a line.
        if (carrying && !carried.empty()) fn(carried.data(), carried.data() + carried.size());
    }

private:
    static constexpr std::size_t kBlock = 1 << 20;
    std::FILE* m_file;
    std::vector<char> m_block;
};

}  // namespace

bool ScanStnSerialChannels(const std::string& path, int counts[], int slots, int* largest) {
    for (int i = 0; i < slots; ++i) counts[i] = 0;
    *largest = 0;
    // The deleter closes the file on every return, and unique_ptr does not call it for a null
    // pointer.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) return false;
    int counted = 0;
    LineScanner(file.get()).Each([&](const char* begin, const char* end) {
        if (!MayBeStnSerialRecord(begin, static_cast<std::size_t>(end - begin))) return true;
        std::string line(begin, end);
        // The file is opened in binary mode, so a Windows line end leaves its carriage return
        // here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> tokens = Tokens(line);
        if (tokens.size() < 2) return true;
        char* tagEnd = nullptr;
        long tag = std::strtol(tokens[0].c_str(), &tagEnd, 10);
        // The whole token must be the number: "21x" stops strtol early and "121" passes the quick
        // test but is another tag.
        if (*tagEnd != '\0' || tag != 21 || IsGpsSentence(tokens[1])) return true;
        int channel = ChannelOf(tokens.back());
        // Keeps the index inside the caller's array when it has fewer than ten slots.
        if (channel < 0 || channel >= slots) return true;
        ++counted;
        // A time "12:34:56.78" is three numbers, a date "01/02/03" three more, and the serial
        // word, the channel and the tag three more.
        // The values end at a NUL, as the line's text does.
        int values = static_cast<int>(CountTextNumbers(line.c_str(), kStnScanMaxNumbers)) - 9;
        // A line with 12 numbers gives 3 values and raises a stored 2 to 3. Fewer than nine
        // numbers give a negative result, which never replaces the starting zero.
        if (values > counts[channel]) counts[channel] = values;
        if (values > *largest) *largest = values;
        // With the limit at 10, the eleventh counted record is still measured and then ends the
        // scan. Records without values count towards the limit too.
        return counted <= kStnScanMaxRecords;
    });
    return true;
}

}  // namespace tarvex
