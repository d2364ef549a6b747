#include "import/gps_positions/gps_position_files.h"

#include <cctype>
#include <filesystem>
#include <fstream>

#include "platform/message_box.h"
#include "platform/utf8_mark.h"

namespace tarvex {
namespace {

constexpr std::size_t kHeadBytes = 8192;
constexpr int kLinesLooked = 40;
constexpr int kSentencesNeeded = 3;

// "$GPGGA,...*4E", "$PGRMZ,...*2A": '$', an address of letters and digits up to the first
// comma, and the checksum at the end. Without the checksum a "$"-prefixed line may be an
// instrument's own record.
bool IsSentence(std::string_view line) {
    if (line.size() < 10 || line[0] != '$') return false;
    std::size_t i = 1;
    while (i < line.size() && std::isalnum(static_cast<unsigned char>(line[i]))) ++i;
    if (i < 4 || i > 8 || i >= line.size() || line[i] != ',') return false;
    const std::size_t star = line.size() - 3;
    return line[star] == '*' && std::isxdigit(static_cast<unsigned char>(line[star + 1])) &&
           std::isxdigit(static_cast<unsigned char>(line[star + 2]));
}

// A logger writes its own date and time after the sentence's checksum.
bool CarriesLoggerStamp(std::string_view line) {
    const std::size_t star = line.rfind('*');
    const std::string_view tail =
        star == std::string_view::npos ? std::string_view() : line.substr(star);
    return tail.find('/') != std::string_view::npos && tail.find(':') != std::string_view::npos;
}

// UTF-16 (with either byte-order mark) as plain ASCII: every other byte.
std::string Narrowed(std::string_view head) {
    const bool little = head.size() >= 2 && static_cast<unsigned char>(head[0]) == 0xFF &&
                        static_cast<unsigned char>(head[1]) == 0xFE;
    const bool big = head.size() >= 2 && static_cast<unsigned char>(head[0]) == 0xFE &&
                     static_cast<unsigned char>(head[1]) == 0xFF;
    if (!little && !big) return std::string(head);
    std::string text;
    for (std::size_t i = little ? 2 : 3; i < head.size(); i += 2) text += head[i];
    return text;
}

bool IsGpx(std::string_view text) {
    text = WithoutUtf8Mark(text);
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    return text.compare(start, 5, "<?xml") == 0 || text.compare(start, 4, "<gpx") == 0
               ? text.find("<gpx") != std::string_view::npos
               : false;
}

bool IsNmeaLog(std::string_view text) {
    int sentences = 0, others = 0, lines = 0;
    std::size_t at = 0;
    while (at < text.size() && lines < kLinesLooked) {
        std::size_t end = text.find('\n', at);
        // The last line of the head may be cut: it is not judged.
        if (end == std::string_view::npos) break;
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        ++lines;
        if (!IsSentence(line)) {
            ++others;
            continue;
        }
        if (CarriesLoggerStamp(line)) return false;
        ++sentences;
    }
    // A few lines of text before the log (a logger's heading) are allowed.
    return sentences >= kSentencesNeeded && others * 4 <= sentences;
}

}  // namespace

GpsPositionFile SniffGpsPositionFile(std::string_view head) {
    const std::string text = Narrowed(head);
    if (IsGpx(text)) return GpsPositionFile::Gpx;
    if (IsNmeaLog(text)) return GpsPositionFile::Nmea;
    return GpsPositionFile::None;
}

OpenResult OpenGpsPositionFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return OpenResult::NotMine();
    std::string head(kHeadBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    const GpsPositionFile kind = SniffGpsPositionFile(head);
    if (kind == GpsPositionFile::None) return OpenResult::NotMine();
    const std::string name = std::filesystem::path(path).filename().string();
    ShowMessage(
        name + (kind == GpsPositionFile::Gpx ? " is a GPX file" : " is an NMEA log") +
            " of GPS positions, not a survey.\n\nFile > GPS data download wizard... converts it "
            "into positions the program can use.",
        MsgIcon::Information);
    return OpenResult::NothingOpened();
}

FileFormat GpsPositionFileFormat() {
    FileFormat f;
    f.key = "gps-positions";
    f.name = "GPS positions";
    f.cascade = {{600, "GPS positions", {}, {}}};
    f.open = OpensPath(OpenGpsPositionFile);
    return f;
}

}  // namespace tarvex
