// Stands in for the external KVR tools in tests. Copied under a tool's name (PRASKO.EXE,
// solbry, ...), it acts as that tool: reads "<TOOL>.PAR" from its current folder, the
// parameter file named there, and behaves as KVR_STANDIN_MODE says:
//   success         writes the listing, rewrites the tool's output field of every data
//                   record (database tools), then "Successful run"
//   text:<line>     as success, but the result's first line is <line>
//   bare:<line>     as text:, with no line end after <line>
//   halves:<ms>     as success, but the result is created empty and its line written in
//                   two parts, <ms> apart each time (as a slow disk or busy machine may)
//   error           two error lines
//   empty           an empty result file
//   none            no result at all
//   late:<ms>       waits, then succeeds
//   after:<ms>:<file>  waits until <file> exists, then succeeds; with no <file> after
//                   <ms>, gives up with an empty result (a tool still running for as
//                   long as a test needs, never a guess at how long that is)
//   locked:<ms>     a folder stands where the result goes, for <ms>, then succeeds
//   stall:<ms>      writes half a listing and "<TOOL>.RUNNING" (its process id), waits <ms>,
//                   then succeeds
//                   (a tool still at work when the user stops it)
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kvr/kvr_line_walk.h"
#include "model/records/kvr_records.h"

namespace {

using namespace tarvex::kvr;

std::string ToolName(const char* argv0) {
    std::string name = argv0;
    name = name.substr(name.rfind('/') + 1);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".EXE") == 0)
        name.resize(name.size() - 4);
    return name;
}

std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The output field each database tool rewrites, from the field numbers of line 4: value
// of the given variable minus that of another (SOLBRY reconstructed = master - slave ...).
struct Output {
    int target = -1, plus = -1, minus = -1;
    float constant = 0;
};

Output OutputOf(const std::string& tool) {
    if (tool == "SOLBRY") return {2, 1, 0};
    if (tool == "MERDOK") return {3, 2, 1};
    if (tool == "GAZLIN") return {3, 2, -1, -1.0f};
    if (tool == "VINTAR") return {6, -1, -1, 1.5f};
    return {};
}

void RewriteDatabase(const std::string& tool, const std::string& kvrPath,
                     const std::vector<int>& fields) {
    const Output out = OutputOf(tool);
    if (out.target < 0 || out.target >= static_cast<int>(fields.size())) return;
    // A field number of 0 (no channel chosen) or past the record names nothing to read or write.
    const auto field = [&fields](int which) {
        const int f = which >= 0 && which < static_cast<int>(fields.size()) ? fields[which] : 0;
        return f >= 1 && f <= static_cast<int>(DataRecord().size()) ? f - 1 : -1;
    };
    const int target = field(out.target), plus = field(out.plus), minus = field(out.minus);
    if (target < 0) return;
    const KvrLineList list = WalkKvrLines(kvrPath, false);
    std::fstream db(kvrPath, std::ios::in | std::ios::out | std::ios::binary);
    for (const KvrLine& line : list.lines) {
        for (int k = line.header.lagIndex + 1; k <= line.header.lastDataIndex; ++k) {
            RecordBytes bytes{};
            db.seekg(RecordOffset(k, false));
            db.read(reinterpret_cast<char*>(bytes.data()), kRecordSize);
            DataRecord record = DecodeDataRecord(bytes);
            float value = out.constant;
            if (plus >= 0) value += record[plus];
            if (minus >= 0) value -= record[minus];
            record[target] = value;
            bytes = EncodeDataRecord(record);
            db.seekp(RecordOffset(k, false));
            db.write(reinterpret_cast<const char*>(bytes.data()), kRecordSize);
        }
    }
}

void Sleep(const std::string& ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(ms.c_str())));
}

}  // namespace

int main(int, char** argv) {
    const std::string tool = ToolName(argv[0]);
    const char* modeEnv = std::getenv("KVR_STANDIN_MODE");
    std::string mode = modeEnv ? modeEnv : "success";
    const std::string result = tool + ".ERR";
    const std::vector<std::string> pointer = Lines(tool + ".PAR");
    if (pointer.empty()) return 2;
    const std::vector<std::string> params = Lines(pointer[0]);
    if (params.size() < 4) return 3;

    if (mode == "none") return 0;
    if (mode == "empty") {
        WriteFile(result, "");
        return 0;
    }
    if (mode == "error") {
        WriteFile(result, "Line 5: heading channel holds no values\r\nNo line was processed\r\n");
        return 0;
    }
    std::string first = "Successful run";
    std::string lineEnd = "\r\n";
    if (mode.rfind("text:", 0) == 0) first = mode.substr(5);
    if (mode.rfind("bare:", 0) == 0) {
        first = mode.substr(5);
        lineEnd.clear();
    }
    if (mode.rfind("late:", 0) == 0) Sleep(mode.substr(5));
    if (mode.rfind("after:", 0) == 0) {
        const std::string::size_type colon = mode.find(':', 6);
        if (colon == std::string::npos) return 4;
        const std::string awaited = mode.substr(colon + 1);
        const auto giveUp = std::chrono::steady_clock::now() +
                            std::chrono::milliseconds(std::atoi(mode.substr(6, colon - 6).c_str()));
        struct stat seen;
        while (::stat(awaited.c_str(), &seen) != 0) {
            if (std::chrono::steady_clock::now() > giveUp) {
                WriteFile(result, "");
                return 0;
            }
            Sleep("10");
        }
    }
    const bool locked = mode.rfind("locked:", 0) == 0;
    if (locked) ::mkdir(result.c_str(), 0755);

    if (mode.rfind("stall:", 0) == 0) {
        WriteFile(params[1], "Half a listing of " + tool);
        WriteFile(tool + ".RUNNING", std::to_string(::getpid()));
        Sleep(mode.substr(6));
    }

    std::vector<int> fields;
    std::stringstream list(params[3]);
    for (std::string f; std::getline(list, f, ',');) fields.push_back(std::atoi(f.c_str()));
    WriteFile(params[1], "Listing of " + tool + "\r\n");
    RewriteDatabase(tool, params[0], fields);

    if (locked) {
        Sleep(mode.substr(7));
        ::rmdir(result.c_str());
    }
    if (mode.rfind("halves:", 0) == 0) {
        std::ofstream out(result, std::ios::binary);
        const std::string pause = mode.substr(7);
        for (const std::string& part : {std::string("Successful"), std::string(" run") + lineEnd}) {
            out.flush();
            Sleep(pause);
            out << part;
        }
        return 0;
    }
    WriteFile(result, first + lineEnd);
    return 0;
}
