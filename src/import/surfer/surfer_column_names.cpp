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

int ReadSurferColumnNames(const std::string& path, std::vector<std::string>& entries) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ShowMessage("Can not open SURFER dat file.", MsgIcon::Stop);
        return 0;
    }
    entries.clear();
    const auto& s = AppSettings();
    std::string line;
    bool splitCommas = true;
    if (s.m_bSurferAdvanced) {
        bool found = true;
        for (int i = 0; i < s.m_nSurferHeaderLines && found; ++i) found = GetLine(in, line);
        while (found && (found = GetLine(in, line)) && IsCommentStart(line, s.m_strSurferComments)) {
        }
        if (!found) {
            ShowMessage("Can not skip header from SURFER dat file.", MsgIcon::Stop);
            return 0;
        }
        splitCommas = s.m_nSurferSeparator == 1;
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
