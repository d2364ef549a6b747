// File > Utilities > Quenda BIN->ASCII: a Quenda logger's binary trigger file rewritten as
// text. Each record is the triggered device's L bytes followed by the logger's 26 bytes of
// trigger data (a millisecond counter, a date text and a time text); each becomes one line of
// the device's channel values, decoded by a binary record parser, and the record's time.
#pragma once

#include <string>

namespace tarvex {

class CBinaryParser;
class IProgress;

// Bytes the logger appends to each device record.
constexpr int kQuendaTriggerBytes = 26;
// Offsets within the trigger data.
constexpr int kQuendaTriggerDate = 5;   // "mm/dd/yy" and a separator
constexpr int kQuendaTriggerTime = 14;  // "hh:mm:ss.fff"

// 0 when the whole input was converted; -1 with `message` set otherwise: a record length
// below 1, an input or output that cannot be opened or is the same file (nothing written), or
// a cancel (the partial output removed, an existing output untouched). A final partial record
// is not converted. Each line holds the channel texts, each followed by a blank, when the
// parser accepts the record, then with `useTriggerTime` the logger's own time text, otherwise
// the date and time of the record's stamp plus its millisecond counter. Lines end CR LF.
int ConvertQuendaBinaryToAscii(const std::string& inputPath, const std::string& outputPath,
                               bool useTriggerTime, std::string& message, CBinaryParser& parser,
                               int recordLength, IProgress* progress);

}  // namespace tarvex
