#include "import/excess3/excess3_conversion.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "import/em61/em61_conversion.h"
#include "import/excess3/excess3_record.h"
#include "platform/atomic_file.h"
#include "platform/record_text.h"
#include "platform/tool_run.h"
#include "platform/utf8_mark.h"

namespace tarvex {
namespace {

constexpr std::size_t kLineLimit = 2047;
constexpr int kProgressEvery = 1000;  // lines between progress steps

bool ReadLine(std::istream& in, std::string& line, std::uintmax_t& bytesRead) {
    if (!std::getline(in, line)) return false;
    bytesRead += line.size() + 1;
    if (line.size() > kLineLimit) line.resize(kLineLimit);
    return true;
}

std::string_view WithoutLineEnd(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
    return text;
}

// Why a line cannot be converted whole: a damaged byte, a date or time that is no day or time
// of day (a cut line loses them), or values that do not decode; empty for a good line.
std::string LineFault(std::string_view line) {
    line = WithoutLineEnd(line);
    if (std::string fault = ControlByteFault(line); !fault.empty()) return fault;
    Excess3Record record;
    if (!ParseExcess3Line(line, record)) return "its values or its date and time cannot be read";
    const std::string_view date =
        line.substr(record.dateStart, record.timeStart - record.dateStart);
    const std::string_view dateText = date.substr(0, date.find(' '));
    if (std::string fault = MonthDayYearTextFault(dateText); !fault.empty()) return fault;
    int hour = 0, minute = 0;
    double second = 0;
    return ClockTextFault(line.substr(record.timeStart), hour, minute, second);
}

}  // namespace

bool Excess3LineToText(std::string_view line, std::string& text) {
    Excess3Record record;
    if (!ParseExcess3Line(line, record)) return false;
    text = "$ ";
    char number[64];
    const std::size_t n = record.values.size();
    for (std::size_t i = 0; i < n; ++i) {
        const bool last = i + 1 == n;
        const char* after = last ? " " : ",";
        if (record.opensGroup[i]) {
            std::snprintf(number, sizeof number, "%8.3f%s", record.values[i], after);
        } else if (!last && record.opensGroup[i + 1]) {
            std::snprintf(number, sizeof number, "%04.0f ", record.values[i]);
        } else {
            std::snprintf(number, sizeof number, "%04.0f%s", record.values[i], after);
        }
        text += number;
    }
    text += WithoutLineEnd(line.substr(record.dateStart));
    return true;
}

int ConvertExcess3Log(std::istream& in, std::uintmax_t inputSize, std::FILE* out,
                      IProgress* progress, RefusedLines& refused, long* written) {
    if (written) *written = 0;
    std::string line, text;
    std::uintmax_t bytesRead = 0;
    if (!ReadLine(in, line, bytesRead)) return kExcess3Empty;
    if (!IsExcess3Line(line)) return kExcess3NotExcess3;
    long count = 0;
    do {
        if (++count % kProgressEvery == 0) {
            const int percent =
                inputSize > 0
                    ? static_cast<int>(std::min<std::uintmax_t>(bytesRead * 100 / inputSize, 100))
                    : 0;
            // nothing left out: the user cancelled the conversion, which says so
            if (ConversionProgress(progress, percent)) return kExcess3Cancelled;
        }
        if (std::string fault = LineFault(line); !fault.empty()) {
            refused.Note(count, line, std::move(fault));
            continue;
        }
        // nothing left out: LineFault above has read the line whole
        if (!Excess3LineToText(line, text)) continue;
        text += "\r\n";
        std::fwrite(text.data(), 1, text.size(), out);
        if (written) ++*written;
    } while (ReadLine(in, line, bytesRead));
    return kExcess3Done;
}

int ConvertExcess3File(const std::string& inputPath, const std::string& outputPath,
                       IProgress* progress, std::string& message) {
    message.clear();
    std::ifstream in(inputPath, std::ios::binary);
    if (!in) {
        message = "Can not open input file. Please check and try again.\n" + inputPath;
        return kExcess3CannotOpen;
    }
    SkipUtf8Mark(in);
    // Writing over the input would lose it before it is read.
    if (IsSameFile(inputPath, outputPath)) {
        message = "Output file name is identical to input. Plase change.\n" + outputPath;
        return kExcess3CannotOpen;
    }
    AtomicFile out(outputPath);
    if (!out.Open()) {
        message = "Can not open output file. Please check and try again.\n" + out.errorText();
        return kExcess3CannotOpen;
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(inputPath, error);
    long written = 0;
    // The lines left out: told with the conversion's message, or on their own when it ends
    // otherwise (cancelled, failed).
    ToolRun run;
    const int result = ConvertExcess3Log(in, error ? 0 : size, out.stream(), progress,
                                         run.Refused(inputPath), &written);
    switch (result) {
        case kExcess3Done:
            // A log of which no line decodes gives nothing: the output the user had stays.
            if (written == 0) {
                out.Abandon();
                message = "No line of " + inputPath +
                          " could be converted.\nNothing was written to " + outputPath +
                          (std::filesystem::exists(outputPath, error) ? "; it is unchanged." : ".");
                if (const std::string told = run.TakeReport(); !told.empty())
                    message += "\n" + told;
                return kExcess3Empty;
            }
            if (out.Commit()) {
                // The lines left out are told with the done conversion, never passed over.
                if (const std::string told = run.TakeReport(); !told.empty())
                    message = "Conversion completed with lines left out.\n" + told;
                return result;
            }
            message = out.errorText();
            return kExcess3CannotOpen;
        case kExcess3Cancelled:
            message = "Excess3 -> ASCII conversion has been canceled by user.";
            return result;
        default:
            message =
                "Excess3 -> ASCII conversion failed. Please check you input file!\n" + inputPath;
            return result;
    }
}

}  // namespace tarvex
