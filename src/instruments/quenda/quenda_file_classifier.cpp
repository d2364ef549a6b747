/*
 * Decides which kind of log a file is, asking its name first and its bytes only when the name says
 * nothing. The name test returns -1 for undecided, while 0 is a firm answer that the file is not a
 * log and keeps the content from being read. The content test runs the first few records through
 * the parsers that also read the logs, in a fixed order, and the first definite match decides. A
 * letter-separated log found by content ends in a question to the user.
 */
#include "instruments/quenda/quenda_file_classifier.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "import/column_names_line.h"
#include "instruments/quenda/quenda_file_kinds.h"
#include "instruments/quenda/quenda_gps_record.h"
#include "instruments/quenda/quenda_record_parsers.h"
#include "instruments/quenda/quenda_record_reader.h"
#include "platform/ascii_case.h"
#include "platform/message_box.h"

namespace tarvex {
namespace {

constexpr int kSniffRecords = 15;
// Passed on as the length limit of one record, and multiplied by the record count for the amount
// of the file that is read: 15 x 10240 = 153600 bytes.
constexpr std::size_t kSniffLimit = 10240;

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Byte 1 may hold anything; byte 0 has to be 0 or 0xFF, and the model text starts at byte 2.
bool IsDumpHeader(const std::string& record) {
    return record.size() >= 6 &&
           (static_cast<unsigned char>(record[0]) == 0 ||
            static_cast<unsigned char>(record[0]) == 0xFF) &&
           record.compare(2, 4, "T430") == 0;
}

std::vector<std::string> Tokens(const std::string& record) {
    std::istringstream in(record);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// The size test makes t[2] and t[5] readable. Just the separators are checked, so 09:26:53 passes
// and 9:26:53 does not.
bool IsTimeToken(const std::string& t) { return t.size() > 5 && t[2] == ':' && t[5] == ':'; }
bool IsDateToken(const std::string& t) { return t.size() > 5 && t[2] == '/' && t[5] == '/'; }

// A valid note line of a station file: "21 " and a note text.
bool IsNoteLine(const std::string& record) {
    if (record.compare(0, 3, "21 ") != 0) return false;
    for (std::size_t i = 3; i < record.size(); ++i)
        if (!std::isspace(static_cast<unsigned char>(record[i]))) return true;
    return false;
}

}  // namespace

int QuendaKindFromName(const std::string& path, int byNameOnly, bool genericGps) {
    // The file's own name only: the folder it lies in ("run.kvr.d") says nothing of its kind.
    const std::string name = AsciiUpper(path.substr(path.find_last_of('/') + 1));
    const std::size_t survey = name.find(".SURVEY");
    if (survey != std::string::npos && survey + 7 == name.size()) return kQuendaSurvey;
    if (survey != std::string::npos) {
        // The text after the first dot behind .SURVEY counts: A.SURVEY.LOGINFO and
        // A.SURVEY2.LOGINFO are log infos, A.SURVEY.2.LOGINFO is not.
        const std::size_t dot = name.find('.', survey + 7);
        if (dot != std::string::npos && name.compare(dot + 1, 7, "LOGINFO") == 0)
            return kQuendaLogInfo;
    }
    if (byNameOnly == 0 && Has(name, ".SERIAL")) return kQuendaSerial;
    if (Has(name, ".AADC")) return kQuendaAadc;
    // The two longer names go first because .EM61MII is part of both and would claim their files.
    if (Has(name, ".EM61MIIHP_1X05M")) return kQuendaEm61Mk2HpHalf;
    if (Has(name, ".EM61MIIHP_1X1M")) return kQuendaEm61Mk2HpFull;
    if (Has(name, ".EM61MII")) return kQuendaEm61Mk2;
    if (Has(name, ".INTERPOLATOR") || Has(name, ".ORE") || Has(name, ".KVR")) return kQuendaUnknown;
    if (Has(name, ".CABLELENGTH")) return kQuendaSerial;
    if (Has(name, ".T-430")) return kQuendaT430;
    if (genericGps) return kQuendaGps;
    return -1;
}

bool IsStationFileLine(const std::string& record) {
    if (record.empty()) return false;
    if (std::isdigit(static_cast<unsigned char>(record[0]))) return true;
    if (IsNoteLine(record)) return true;
    const std::vector<std::string> t = Tokens(record);
    if (t.size() == 9 && IsTimeToken(t[3]) && IsDateToken(t[4])) return true;
    if (t.size() == 6 && IsTimeToken(t[3]) && IsDateToken(t[4]) && t[0][0] == '0' &&
        t[5][0] == '0') {
        const std::size_t lastSlash = record.rfind('/');
        const std::size_t fifth = record.find(t[4]);
        // Ties the date token to the record's last slash: in 03/14/24 that slash is the sixth
        // character, so the token has to start five places before it.
        return lastSlash != std::string::npos && lastSlash >= 5 && fifth == lastSlash - 5;
    }
    return false;
}

int SniffQuendaFileKind(std::string_view data) {
    QuendaKindSniffer sniffer(data, kSniffRecords, kSniffLimit);
    std::string record;
    bool numbersBeforeDate = false;
    QuendaValues v;
    while (sniffer.NextRecord(record)) {
        if (IsDumpHeader(record)) return kQuendaUnknown;
        if (IsQuendaGpsLine(record)) return kQuendaGps;
        if (ParseLetterSeparatedRecord(record, v)) return kQuendaT470A;
        if (ParseCsvRecord(record, kSniffLimit, v)) return kQuendaAnalog;
        if (IsGemHeaderRecord(record)) return kQuendaGem300;
        if (ParseGammaBinaryRecord(record, kSniffLimit, v)) return kQuendaGr820;
        if (ParseLineMarkerRecord(record, v)) return kQuendaLine;
        if (ParseHexRecord(record, v, nullptr)) return kQuendaGr800;
        if (ParseT460Record(record, v)) return kQuendaT460;
        if (ParseEm61Record(record, v)) return kQuendaEm61;
        if (ParseFishRecord(record, v)) return kQuendaP12;
        // This test comes after the parsers above because it takes any record that starts with a
        // digit, which would hide such logs from them.
        if (IsStationFileLine(record) || IsColumnNamesLine(record)) return kQuendaUnknown;
        // A weak sign, so it is just remembered: a later record may still show a more definite
        // kind, and serial is the answer when none does.
        if (ParseNumbersBeforeDate(record, v)) numbersBeforeDate = true;
    }
    return numbersBeforeDate ? kQuendaSerial : kQuendaUnknown;
}

int ClassifyQuendaFile(const std::string& path, int byNameOnly, bool genericGps) {
    const int named = QuendaKindFromName(path, byNameOnly, genericGps);
    if (named >= 0) return named;
    std::ifstream in(path, std::ios::binary);
    if (!in) return kQuendaUnknown;
    std::string head(kSniffLimit * kSniffRecords, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    const int kind = SniffQuendaFileKind(head);
    if (kind != kQuendaT470A) return kind;
    char question[4096];
    std::snprintf(question, sizeof question, "Use %s as base station?", path.c_str());
    return ShowMessage(question, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) ==
                   MsgAnswer::Yes
               ? kQuendaBase
               : kind;
}

}  // namespace tarvex
