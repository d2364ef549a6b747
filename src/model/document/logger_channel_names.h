// Channel names of logger (open type 3) and marine (open type 5) imports, chosen by the
// document's file kind. Running numbers per file kind, kept for the whole run, make the
// names of several logs of one kind continue one another. Names of companion channels that
// later processing adds ("DIURNAL_…", "DUL_…") are written past the channel count, which
// stays as it is; nothing is written past the name tables.
#pragma once

namespace tarvex {

class SurveyDoc;

void NameLoggerChannels(SurveyDoc& doc, int openType);

}  // namespace tarvex
