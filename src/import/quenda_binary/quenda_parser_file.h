// The parser file of the Quenda trigger-file converter: nine header lines about the
// triggered device, then the binary record parser's own settings block.
#pragma once

#include <string>

namespace tarvex {

class CBinaryParser;
class RefusedLines;

struct QuendaParserHeader {
    int m_nMaxHardwareChannel = 0;
    int m_nRecordLength = 0;
    int m_nTerminationChar = 10;
    std::string m_strText1;
    int m_nDeviceType = 1;
    int m_nTriggerType = 1;
    std::string m_strText2 = "A";
    std::string m_strText3;
};

// False when the file cannot be opened; the header and the parser are then unchanged.
// The channel count line is only informative: the parser block counts its own channels.
// Channel lines the parser block leaves out are noted in `refused` (the run's tally of the
// file) with their line numbers.
bool ReadQuendaParserFile(const std::string& path, QuendaParserHeader& header,
                          CBinaryParser& parser, RefusedLines& refused);
// False when the file cannot be written, with the file and the reason in *error (an existing
// file then stays as it was).
bool WriteQuendaParserFile(const std::string& path, const QuendaParserHeader& header,
                           const CBinaryParser& parser, std::string* error = nullptr);

}  // namespace tarvex
