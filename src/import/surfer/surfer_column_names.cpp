#include "import/surfer/surfer_column_names.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <initializer_list>

#include "import/surfer/surfer_line.h"
#include "platform/message_box.h"
#include "platform/utf8_mark.h"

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

int ReadSurferColumnNames(const std::string& path, const SurferColumnRules& rules,
                          std::vector<std::string>& entries) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ShowMessage("Can not open SURFER dat file.", MsgIcon::Stop);
        return 0;
    }
    SkipUtf8Mark(in);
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
    SurferLineRules separation;
    separation.spaceOnly = !splitCommas;
    int n = 0;
    for (const auto token : SurferColumns(line, 1 << 30, SurferSeparatorOf(line, separation)))
        entries.push_back(std::to_string(++n) + ":  " + std::string(token));
    return 1;
}

namespace {

// The column's name of an entry "3:  X", lower case.
std::string EntryName(const std::string& entry) {
    std::size_t start = entry.find(':');
    start = start == std::string::npos ? 0 : start + 1;
    while (start < entry.size() && entry[start] == ' ') ++start;
    std::string name = entry.substr(start);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// The words of a lower-case name, split at everything but letters and digits:
// "longitude (deg)" gives "longitude", "deg".
std::vector<std::string> NameWords(const std::string& name) {
    std::vector<std::string> words(1);
    for (const char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            words.back() += c;
        else if (!words.back().empty())
            words.emplace_back();
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

// The words a coordinate column may be named by, and the UTM grid's letter for it.
struct CoordinateNames {
    char letter;                               // "x", "X_m", "x(m)", "X1"
    std::initializer_list<const char*> words;  // "Easting", "Lon_deg", "Xutm"
    std::initializer_list<const char*> utm;    // after "UTM": "UTM_E", "UTM East"
};

const CoordinateNames kXNames{
    'x',
    {"easting", "east", "lon", "long", "longitude", "lng", "xutm", "utmx", "utme", "xcoord"},
    {"e", "east", "easting", "x"}};
const CoordinateNames kYNames{
    'y',
    {"northing", "north", "lat", "latitude", "yutm", "utmy", "utmn", "ycoord"},
    {"n", "north", "northing", "y"}};

bool IsOneOf(const std::string& word, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return word == w; });
}

// The words of kXNames and kYNames that name degrees rather than metres.
constexpr std::initializer_list<const char*> kLongitudeWords = {"lon", "long", "longitude", "lng"};
constexpr std::initializer_list<const char*> kLatitudeWords = {"lat", "latitude"};

bool FirstWordIsOneOf(const std::string& name, std::initializer_list<const char*> words) {
    const std::vector<std::string> split = NameWords(name);
    return !split.empty() && IsOneOf(split[0], words);
}

// A name that says which coordinate it holds by its first word (a unit or an index may
// follow): the letter alone or with a number, a word for it, or "UTM" and the axis.
bool SaysCoordinate(const std::string& name, const CoordinateNames& names) {
    const std::vector<std::string> words = NameWords(name);
    if (words.empty()) return false;
    const std::string& first = words[0];
    if (first[0] == names.letter &&
        (first.size() == 1 || std::isdigit(static_cast<unsigned char>(first[1]))))
        return true;
    if (IsOneOf(first, names.words)) return true;
    return first == "utm" && words.size() > 1 && IsOneOf(words[1], names.utm);
}

}  // namespace

SurferColumnGuess GuessSurferColumns(const std::vector<std::string>& entries) {
    SurferColumnGuess guess;
    int xNamed = -1, yNamed = -1;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const std::string lower = EntryName(entries[i]);
        if (lower.find("time") != std::string::npos) guess.timeEntry = i;
        if (lower.find("date") != std::string::npos) guess.dateEntry = i;
        if (lower.find("line") != std::string::npos) guess.lineEntry = i;
        if (xNamed < 0 && SaysCoordinate(lower, kXNames)) xNamed = i;
        if (yNamed < 0 && SaysCoordinate(lower, kYNames)) yNamed = i;
    }
    // Without names that say so, the first two columns, as the file's writer most often has them.
    if (xNamed >= 0) guess.xEntry = xNamed;
    if (yNamed >= 0) guess.yEntry = yNamed;
    // Longitude and latitude taken by their names are degrees: loaded as metres they would
    // put the survey a few metres across.
    guess.lonLat =
        xNamed >= 0 && yNamed >= 0 &&
        FirstWordIsOneOf(EntryName(entries[static_cast<std::size_t>(xNamed)]), kLongitudeWords) &&
        FirstWordIsOneOf(EntryName(entries[static_cast<std::size_t>(yNamed)]), kLatitudeWords);
    guess.noTimeStamps = guess.timeEntry < 0 || guess.dateEntry < 0;
    if (guess.dateEntry < 0) guess.timeEntry = -1;
    guess.useLines = guess.lineEntry >= 0;
    return guess;
}

}  // namespace tarvex
