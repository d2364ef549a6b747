/*
 * Lists the coordinate systems of an init file as catalogue entries. LoadCsInitFile reads line by
 * line and lets ParseInitLine split each one, remembering the previous line in case the code line
 * carries no title of its own.
 */
#include "positioning/init_file_catalog.h"

#include <fstream>

namespace tarvex {

int ParseInitLine(const std::string& line, std::string& code, std::string& title) {
    code.clear();
    title.clear();
    const size_t b = line.find_first_not_of(" \t\r\n\v\f");
    if (b == std::string::npos) return 0;
    // With no blank after the word, e is npos and the word runs to the end of the line.
    const size_t e = line.find_first_of(" \t\r\n\v\f", b);
    const std::string word = line.substr(b, e == std::string::npos ? std::string::npos : e - b);
    // "<>" alone ends a definition; it names nothing.
    if (word.size() < 3 || word.front() != '<' || word.back() != '>') return 0;
    code = word.substr(1, word.size() - 2);
    // A '#' anywhere in the line wins over +title=, which is tried only when nothing follows the
    // '#' or there is none.
    if (const size_t hash = line.find('#'); hash != std::string::npos)
        title = line.substr(hash + 1);
    if (title.empty()) {
        if (const size_t t = line.find("+title="); t != std::string::npos) {
            // Skips the 7 characters of "+title="; the title then runs to the next '+', so
            // "+title=WGS 84 +proj=longlat" gives "WGS 84 " with its trailing blank.
            const size_t from = t + 7;
            const size_t plus = line.find('+', from);
            title = line.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
        }
    }
    return 1;
}

int LoadCsInitFile(const std::string& fileName, const std::filesystem::path& path,
                   std::vector<std::string>& catalog) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    std::string pending;  // the comment line before a code line names it
    std::string line, code, title;
    while (std::getline(in, line)) {
        // Binary mode leaves the CR of a CR LF ending in place, and it would otherwise end up in
        // the title.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (ParseInitLine(line, code, title) == 1 && code != "metadata" &&
            (!title.empty() || !pending.empty())) {
            // The line's own title goes before the remembered one.
            catalog.push_back(fileName + ":" + code + " " + (title.empty() ? pending : title));
            pending.clear();
        } else {
            // Replaced at each line that gives no entry, so a title reaches only the line directly
            // after it; a blank line clears it.
            pending = line.empty() ? std::string() : line.substr(1);
        }
    }
    // Counts entries the catalogue already held too, not just those of this file.
    return static_cast<int>(catalog.size());
}

}  // namespace tarvex
