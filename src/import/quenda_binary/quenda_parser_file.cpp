#include "import/quenda_binary/quenda_parser_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "import/binary_parser/binary_parser.h"
#include "platform/atomic_file.h"
#include "platform/line_ends.h"

namespace tarvex {
namespace {

constexpr std::size_t kLineLimit = 1000;
// The parser block starts after the nine header lines.
constexpr long kParserBlockLine = 10;

// One line without its line end (LF or CR LF), cut at the limit; empty at the end.
std::string ReadLine(std::istream& in) {
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kLineLimit) line.resize(kLineLimit);
    return line;
}

// "%d" of a line; an unreadable number leaves the value as it was.
void ReadInt(std::istream& in, int& value) {
    int read = 0;
    if (std::sscanf(ReadLine(in).c_str(), "%d", &read) == 1) value = read;
}

}  // namespace

bool ReadQuendaParserFile(const std::string& path, QuendaParserHeader& header,
                          CBinaryParser& parser, RefusedLines& refused) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    ReadInt(in, header.m_nMaxHardwareChannel);
    ReadInt(in, header.m_nRecordLength);
    ReadInt(in, header.m_nTerminationChar);
    header.m_strText1 = ReadLine(in);
    ReadInt(in, header.m_nDeviceType);
    ReadLine(in);  // the parser's channel count
    ReadInt(in, header.m_nTriggerType);
    header.m_strText2 = ReadLine(in);
    header.m_strText3 = ReadLine(in);
    parser.ReadSettings(in, refused, kParserBlockLine);
    return true;
}

bool WriteQuendaParserFile(const std::string& path, const QuendaParserHeader& header,
                           const CBinaryParser& parser, std::string* error) {
    std::ostringstream text;
    text << header.m_nMaxHardwareChannel << "  ; max. hardware channel\n"
         << header.m_nRecordLength << "  ; record length\n"
         << header.m_nTerminationChar << "  ; termination char\n"
         << header.m_strText1 << "\n"
         << header.m_nDeviceType << "  ; device type\n"
         << parser.ChannelCount() << "  ; channels number\n"
         << header.m_nTriggerType << "  ; trigger type\n"
         << header.m_strText2 << "\n"
         << header.m_strText3 << "\n";
    parser.WriteSettings(text);
    AtomicFile out(path);
    if (out.Open() && out.Write(WithCrlf(text.str())) && out.Commit()) return true;
    if (error) *error = out.errorText();
    return false;
}

}  // namespace tarvex
