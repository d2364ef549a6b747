// File > Utilities > EM61MII ->ASCII: a Quenda logger's EM61 Mark II log (41-byte records)
// rewritten as text, one line of decoded values and a time per good record.
#pragma once

#include <string>

namespace tarvex {

class IProgress;

// The progress step of the logger conversions: 1 when the user pressed Cancel and confirmed
// it, else the bar moves to `percent` and 0.
int ConversionProgress(IProgress* progress, int percent);

// 0 when every record converted; -1 with `message` set otherwise: an input or output that
// cannot be opened (nothing written), a cancel (the partial output removed, an existing
// output untouched), or records left out ("Total Parsing Errors: n" and the first of them
// with the log's name; the lines of the good records are written): records that do not
// decode, whose date or time is no day or time of day, or the last one cut short. With
// `useTriggerTime` each line ends with the logger's own time text; without it the record's date and
// time plus its millisecond counter. Lines end CR LF.
int ConvertEm61Mk2Log(const std::string& inputPath, const std::string& outputPath,
                      bool useTriggerTime, std::string& message, int model, IProgress* progress);

}  // namespace tarvex
