// Channel names of logger and marine log imports, chosen by the
// document's file kind. Running numbers per file kind, kept for the whole run, make the
// names of several logs of one kind continue one another. Names of companion channels that
// later processing adds ("DIURNAL_…", "DUL_…") are written past the channel count, which
// stays as it is; nothing is written past the name tables.
#pragma once

namespace tarvex {

class SurveyDoc;
struct ImportReport;

// The two ways of naming: the channels of a logger's log set, of a marine log.
enum class LoggerNaming : int { LogSet, Marine };

// The GR-800 names take the reader's value counts from the import's report.
void NameLoggerChannels(SurveyDoc& doc, LoggerNaming naming, const ImportReport& report);

}  // namespace tarvex
