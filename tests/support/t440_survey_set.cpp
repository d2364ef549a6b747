/*
 * Builds the record lines of a survey set and writes its files. T440MagLine and T440GpsLine return
 * whole lines, which a test collects in the vectors; Write joins a vector's lines with nothing
 * between them, so a line without its own ending would run into the next.
 */
#include "support/t440_survey_set.h"

#include <cctype>
#include <fstream>

namespace tarvex::test {
namespace {

// Eight decimal digits as four bytes, two digits a byte (high nibble first), plus 51.
std::string Encode(long value) {
    // 48000123 gives the bytes 48 00 01 23 in hex and, with 51 added, 7B 33 34 56. Shorter numbers
    // are filled with zeros on the left; the value must lie between 0 and 99999999.
    std::string digits = std::to_string(value);
    digits.insert(0, 8 - std::min<std::size_t>(8, digits.size()), '0');
    std::string bytes;
    for (int k = 0; k < 4; ++k)
        bytes += static_cast<char>((((digits[2 * k] - '0') << 4) | (digits[2 * k + 1] - '0')) + 51);
    return bytes;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line;
    return all;
}

}  // namespace

std::string T440MagLine(long value1, long value2, const std::string& stamp) {
    std::string line = "$" + Encode(value1);
    // Zero is a real second value and is written.
    if (value2 >= 0) line += "," + Encode(value2);
    return line + " " + stamp + "\r\n";
}

std::string T440GpsLine(const std::string& sentence, const std::string& stamp) {
    return sentence + " " + stamp + "\r\n";
}

std::filesystem::path T440SurveySet::Write(const std::filesystem::path& folder,
                                           const std::string& name) const {
    const auto spelt = [this, &folder, &name](std::string suffix) {
        // Lower case applies to the suffix alone: "Line1" becomes "Line1.survey.440.landmag".
        if (lowerCaseNames)
            for (char& c : suffix)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return folder / (name + suffix);
    };
    const std::filesystem::path survey = spelt(".SURVEY");
    WriteFile(survey, surveyLine + "\r\n");
    // An empty vector still leaves an empty file, so the set has all its files.
    WriteFile(spelt(".SURVEY.440.LANDMAG"), Joined(mag));
    WriteFile(spelt(".SURVEY.GPS.GPS"), Joined(gps));
    WriteFile(spelt(".SURVEY440.KeyEvent"), Joined(keys));
    return survey;
}

}  // namespace tarvex::test
