#include "model/document/stn_serial_scan.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "positioning/scan_numbers.h"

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
    return token.size() >= 6 && token[0] == '$' && token.compare(3, 3, "GGA") == 0;
}

// The record's channel, -1 when its last token is not a channel number 0-9.
int ChannelOf(const std::string& last) {
    if (last.size() != 1 || last[0] < '0' || last[0] > '9') return -1;
    return last[0] - '0';
}

}  // namespace

bool ScanStnSerialChannels(const std::string& path, int counts[], int slots, int* largest) {
    for (int i = 0; i < slots; ++i) counts[i] = 0;
    *largest = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    int counted = 0;
    std::string line;
    while (counted <= kStnScanMaxRecords && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> tokens = Tokens(line);
        if (tokens.size() < 2) continue;
        char* end = nullptr;
        long tag = std::strtol(tokens[0].c_str(), &end, 10);
        if (*end != '\0' || tag != 21 || IsGpsSentence(tokens[1])) continue;
        int channel = ChannelOf(tokens.back());
        if (channel < 0 || channel >= slots) continue;
        ++counted;
        // A time "12:34:56.78" is three numbers, a date "01/02/03" three more, and the serial
        // word, the channel and the tag three more.
        int values = ScanNumbers(line.c_str(), nullptr, kStnScanMaxNumbers, true) - 9;
        if (values > counts[channel]) counts[channel] = values;
        if (values > *largest) *largest = values;
    }
    return true;
}

}  // namespace tarvex
