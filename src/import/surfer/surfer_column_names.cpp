#include "import/surfer/surfer_column_names.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "app/settings.h"
#include "import/surfer/surfer_line.h"
#include "platform/message_box.h"

namespace tarvex {

namespace {

bool GetLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool IsCommentStart(const std::string& line, const std::string& comments) {
    const auto first = line.find_first_not_of(" \t");
    return first != std::string::npos && comments.find(line[first]) != std::string::npos;
}

}  // namespace

SurferColumnRules CurrentSurferColumnRules() {
    const auto& s = AppSettings();
    return {s.m_bSurferAdvanced != 0, s.m_strSurferComments, s.m_nSurferHeaderLines,
            s.m_nSurferSeparator};
}

int ReadSurferColumnNames(const std::string& path, std::vector<std::string>& entries) {
    return ReadSurferColumnNames(path, CurrentSurferColumnRules(), entries);
}

int ReadSurferColumnNames(const std::string& path, const SurferColumnRules& rules,
                          std::vector<std::string>& entries) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ShowMessage("Can not open SURFER dat file.", MsgIcon::Stop);
        return 0;
    }
    entries.clear();
    std::string line;
    bool splitCommas = true;
    if (rules.advanced) {
        bool found = true;
        for (int i = 0; i < rules.headerLines && found; ++i) found = GetLine(in, line);
        while (found && (found = GetLine(in, line)) && IsCommentStart(line, rules.comments)) {
        }
        if (!found) {
            ShowMessage("Can not skip header from SURFER dat file.", MsgIcon::Stop);
            return 0;
        }
        splitCommas = rules.separator == 1;
    } else if (!GetLine(in, line)) {
        ShowMessage("Can not open read string from SURFER dat file.", MsgIcon::Stop);
        return 0;
    }
    if (splitCommas) line = SplitCommaFields(line, ',', "");
    int n = 0;
    for (const auto token : SurferColumns(line, 1 << 30))
        entries.push_back(std::to_string(++n) + ":  " + std::string(token));
    return 1;
}

SurferColumnGuess GuessSurferColumns(const std::vector<std::string>& entries) {
    SurferColumnGuess guess;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        std::string lower = entries[i];
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lower.find("time") != std::string::npos) guess.timeEntry = i;
        if (lower.find("date") != std::string::npos) guess.dateEntry = i;
        if (lower.find("line") != std::string::npos) guess.lineEntry = i;
    }
    guess.noTimeStamps = guess.timeEntry < 0 || guess.dateEntry < 0;
    if (guess.dateEntry < 0) guess.timeEntry = -1;
    guess.useLines = guess.lineEntry >= 0;
    return guess;
}

}  // namespace tarvex
