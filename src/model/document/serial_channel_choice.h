// Which serial channel of a T-430 recording (dump or station file) the loader reads, how
// its values are named, and the temporary file that receives its raw texts.
#pragma once

#include <string>

namespace tarvex {

class SurveyDoc;
struct OpenOptions;

// The two recordings that carry serial channels: a compressed dump, and a station file (whose
// list also offers the QLX resistivity decoding).
enum class SerialRecording { CompressedDump, StationFile };

// Takes the choice the open brought (OpenOptions::serial), or scans the file and lets the user
// choose (the QLX value count forced in the dialog goes to the options); then names the
// channels and opens the document's "serdata" file when a channel was chosen.
void ChooseSerialChannel(SurveyDoc& doc, const std::string& path, SerialRecording recording,
                         OpenOptions& options);

// Closes the "serdata" file once the recording's load has written it.
void CloseSerialTextFile(SurveyDoc& doc);

}  // namespace tarvex
