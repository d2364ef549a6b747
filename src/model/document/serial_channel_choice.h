// Which serial channel of a T-430 recording (dump or station file) the loader reads, how
// its values are named, and the temporary file that receives its raw texts.
#pragma once

#include <string>

namespace tarvex {

class SurveyDoc;

// Takes the remembered choice, or scans the file and lets the user choose; then names the
// channels and opens the document's "serdata" file when a channel was chosen.
void ChooseSerialChannel(SurveyDoc& doc, const std::string& path, int openType);

}  // namespace tarvex
