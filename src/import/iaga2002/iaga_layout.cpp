/*
 * Finds the line that names the columns, then picks the data column by looking at the readings
 * themselves. One stream serves both steps, so the rows scanned are those right after the names
 * line. A component is marked once a row gives it a real number, and the choice is made from these
 * marks alone. Without a names line the layout comes back not found, with no data column.
 */
#include "import/iaga2002/iaga_layout.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "import/surfer/surfer_line.h"
#include "platform/token_numbers.h"
#include "platform/utf8_mark.h"

namespace tarvex {
namespace {

constexpr int kFirstComponent = 3;  // after DATE, TIME and DOY

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

bool IsNamesLine(const std::vector<std::string>& words) {
    return words.size() >= 3 && words[0] == "DATE" && words[1] == "TIME" && words[2] == "DOY";
}

// The total field's column: its name is the station code followed by F ("BOUF"), or F alone.
bool IsTotalField(const std::string& name) {
    return !name.empty() && name.back() == 'F' && name.find("NUL") == std::string::npos;
}

}  // namespace

// The band of 0.005 absorbs binary rounding of the two markers; 99999.01 already counts as a
// reading.
bool IsIagaNoReading(double value) {
    return std::fabs(value - 99999.0) < 0.005 || std::fabs(value - 88888.0) < 0.005;
}

IagaLayout ReadIagaLayout(const std::string& path) {
    IagaLayout layout;
    std::ifstream in(path, std::ios::binary);
    SkipUtf8Mark(in);
    std::string line;
    std::vector<std::string> names;
    while (std::getline(in, line)) {
        const std::vector<std::string> words = Words(line);
        if (IsNamesLine(words)) {
            layout.found = true;
            names.assign(words.begin(), words.end());
            // nothing left out: the layout is known; the reader reads the records
            break;
        }
        ++layout.headerLines;
    }
    if (!layout.found) {
        layout.headerLines = 0;
        return layout;
    }
    // Columns after DOY up to the closing "|" are the components.
    int components = 0;
    while (kFirstComponent + components < static_cast<int>(names.size()) &&
           names[static_cast<std::size_t>(kFirstComponent + components)] != "|")
        ++components;
    std::vector<char> carries(static_cast<std::size_t>(components), 0);
    int carrying = 0;
    // Stops once every component has shown a reading; one that holds 88888 throughout makes the
    // loop run to the end of the file.
    while (carrying < components && std::getline(in, line)) {
        const std::vector<std::string> words = Words(line);
        for (int c = 0; c < components; ++c) {
            const std::size_t at = static_cast<std::size_t>(kFirstComponent + c);
            // A row cut short says nothing about the columns it lacks.
            if (at >= words.size() || carries[static_cast<std::size_t>(c)]) continue;
            const std::optional<double> value = FileNumber(words[at]);
            if (!value || IsIagaNoReading(*value)) continue;
            carries[static_cast<std::size_t>(c)] = 1;
            ++carrying;
        }
    }
    for (int c = 0; c < components; ++c) {
        if (!carries[static_cast<std::size_t>(c)]) continue;
        const bool total = IsTotalField(names[static_cast<std::size_t>(kFirstComponent + c)]);
        // With BOUH, BOUD, BOUZ and BOUF in columns 3 to 6, all carrying values, 3 is taken first
        // and F then replaces it by 6. If F holds only 88888 it has no mark, and 3 stays.
        if (layout.dataColumn < 0 || total) layout.dataColumn = kFirstComponent + c;
        if (total) break;
    }
    return layout;
}

}  // namespace tarvex
