#include "app/tips/tips_reader.h"

#include <sys/stat.h>

#include <cctype>

namespace tarvex {
namespace {

bool IsCommentOrEmpty(const std::string& line) {
    return line.empty() || line[0] == ' ' || line[0] == '\t' || line[0] == ';' || line[0] == '\r';
}

}  // namespace

std::string FileTimeText(std::time_t time) {
    char buffer[64] = {};  // ctime_r needs 26
    if (!::ctime_r(&time, buffer)) return {};
    std::string text = buffer;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

TipsReader::TipsReader(const std::filesystem::path& tipsFile, const TipProfileStore& store)
    : m_store(store) {
    const TipProfile profile = store.Read();
    m_showAtStartup = profile.startUp == 0;
    m_file = std::fopen(tipsFile.c_str(), "rb");
    if (!m_file) {
        m_tip = kTipsMissingText;
        return;
    }
    struct stat info {};
    const std::string stamp =
        ::fstat(fileno(m_file), &info) == 0 ? FileTimeText(info.st_mtime) : "";
    long long start = profile.filePos;
    if (stamp != profile.timeStamp) {
        m_store.Write("TimeStamp", stamp);
        start = 0;
    }
    if (start < 0 || ::fseeko(m_file, static_cast<off_t>(start), SEEK_SET) != 0) {
        m_error = kTipsTroubleText;
        return;
    }
    Next();
}

TipsReader::~TipsReader() {
    if (!m_file) return;
    const off_t position = ::ftello(m_file);
    if (position >= 0) m_store.Write("FilePos", std::to_string(position));
    std::fclose(m_file);
}

std::string TipsReader::TakeError() {
    std::string error;
    error.swap(m_error);
    return error;
}

// One line without its line end; an overlong line is cut and its rest skipped, so that it
// never shows as a tip of its own.
bool TipsReader::ReadLine(std::string& line, bool& atEnd) {
    line.clear();
    atEnd = false;
    int c = 0;
    while ((c = std::fgetc(m_file)) != EOF && c != '\n')
        if (line.size() < kMaxTipLength) line.push_back(static_cast<char>(c));
    if (c == EOF) {
        atEnd = true;
        if (std::ferror(m_file)) return false;
    }
    return true;
}

bool TipsReader::Next() {
    if (!m_file) return false;
    // At most one rewind after the end: a file with no tip at all ends the search after a
    // whole pass instead of going round for ever.
    int rewinds = 0;
    std::string line;
    for (;;) {
        bool atEnd = false;
        if (!ReadLine(line, atEnd)) break;
        if (!IsCommentOrEmpty(line)) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
            m_tip = line;
            // nothing left out: the tip is handed to the caller
            return true;
        }
        // not a record: a comment or blank line of the tips file
        if (!atEnd) continue;
        // nothing left out: the tips file is read round once at most
        if (rewinds++ > 0 || ::fseeko(m_file, 0, SEEK_SET) != 0) break;
        std::clearerr(m_file);
    }
    m_error = kTipsTroubleText;
    return false;
}

void TipsReader::Close(bool showAtStartup) {
    m_showAtStartup = showAtStartup;
    m_store.Write("StartUp", showAtStartup ? "0" : "1");
}

}  // namespace tarvex
