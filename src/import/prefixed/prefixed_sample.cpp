#include "import/prefixed/prefixed_sample.h"

#include <fstream>

#include "import/prefixed/prefixed_data_reader.h"
#include "platform/scan_numbers.h"
#include "platform/utf8_mark.h"

namespace tarvex {
namespace {

constexpr int kSampleLines = 20;
constexpr std::size_t kSampleLineLimit = 2000;
constexpr int kMaxCountedChannels = 100;

void DropLineEnd(std::string& line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
}

}  // namespace

std::optional<std::string> ReadPrefixedSample(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    SkipUtf8Mark(in);
    std::string sample, line;
    for (int i = 0; i < kSampleLines && std::getline(in, line); ++i) {
        // nothing left out: a sample for the dialog; the reader tells a cut line
        if (in.eof()) break;  // the file ended inside the line
        if (line.size() > kSampleLineLimit) line.resize(kSampleLineLimit);
        DropLineEnd(line);
        sample += line + "\r\n";
    }
    return sample;
}

int CountPrefixedChannels(const std::string& path, const std::string& prefix, int policy) {
    std::ifstream in(path, std::ios::binary);
    SkipUtf8Mark(in);
    const CPrefixedDataReader rule(nullptr, path, prefix, policy);
    std::string line;
    while (std::getline(in, line)) {
        DropLineEnd(line);
        // not a record: the sample shows the chosen prefix's lines only
        if (line.size() <= prefix.size() || !rule.Accepts(line)) continue;
        // The numbers end before the date: cut at the last "/", then two characters before
        // the "/" that is last after that cut.
        std::size_t slash = line.rfind('/');
        if (slash != std::string::npos) line.resize(slash);
        slash = line.rfind('/');
        if (slash != std::string::npos) line.resize(slash >= 2 ? slash - 2 : 0);
        // nothing left out: the first such line is the sample
        return static_cast<int>(CountTextNumbers(line, kMaxCountedChannels));
    }
    return 0;
}

}  // namespace tarvex
