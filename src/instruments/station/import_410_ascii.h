// The T-410 ASCII reader: the magnetometer's own station dump (layout 0) and the three line
// layouts of the DOS edition (layouts 1-3). Every accepted line becomes one reading, and
// unless the survey is a base-station survey one position on its line and station. The open
// command recognises the layout first (DetectFormat); the document loader then reads the
// file with the layout, survey kind and year the open command found or asked for.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "instruments/station/station_line_reader.h"
#include "platform/refused_lines.h"

namespace tarvex {

class SurveyDoc;
struct OpenOptions;
struct DocumentLoad;

// The survey kinds of "410 Survey Information".
enum T410SurveyKind { kT410OneSensor = 0, kT410Gradiometer = 1, kT410BaseStation = 2 };

// One T-410 station line: 27 characters and CR LF.
constexpr int kT410StationBytes = 29;
// Pieces the reader cuts lines into.
constexpr int kT410LineChunk = 64;

struct T410Date {
    int year = 0;  // full year, e.g. 2005
    int month = 1;
    int day = 1;
};

// The question asked when the file's day numbers are zero: starts with today's date; false
// when the user cancels. Without a question installed the file is not recognised.
std::function<bool(T410Date&)>& T410ZeroDayQuestion();

// Day of the year 1-366 of a date.
int T410DayOfYear(const T410Date& date);

class CImport410Ascii {
public:
    // Recognises the layout of an open file (DetectFormat). The year is years since 1900.
    CImport410Ascii(std::FILE* file, int year, int surveyKind);
    // Loads the document's open file (m_pOpenFile).
    CImport410Ascii(SurveyDoc& doc, int year, int surveyKind);
    CImport410Ascii(const CImport410Ascii&) = delete;
    CImport410Ascii& operator=(const CImport410Ascii&) = delete;

    // The layout 0-3, or -1 when the file is none of them or the user cancelled the date
    // question. The file is left at its start. May set the zero day and the year (then the
    // full year picked).
    int DetectFormat();
    // 1 when the whole file was read (also when no line was accepted), 0 when the survey
    // kind is not 0-2 or the user cancelled.
    // The lines it leaves out go into `refused`, the load's tally: damaged (a NUL, a cut), a
    // field out of range, a time such as 120075 that is no time of day. The first line may be
    // a heading and is not counted.
    int Load(int layout, RefusedLines& refused);

    int m_nYear;          // years since 1900 for a load; the picked full year after detection
    int m_nSurveyKind;    // T410SurveyKind
    int m_nZeroDay = -1;  // day of the year replacing every line's day, -1 none

private:
    // The line starting at offset; false when there is none.
    bool ReadLineAt(long offset, char* line);
    // Where the tail test's line starts (`back` bytes before the first CR of the file's
    // last 128 bytes, or back + 2 before the end without one); -1 when the file is too short.
    long TailLineStart(int back);
    // zeroDay > 0 stands for the line's day; *day (when given) gets the day scanned.
    bool DetectLayout0(char* line, int zeroDay, long* day) const;
    void AddReading(double value1, double value2, double time);
    void AddPosition(int line, int mark, double time);
    void ReversePositionsKeepingReadingIndexes();

    std::FILE* m_file;
    SurveyDoc* m_doc = nullptr;
};

// Drops a date written at the end of a 40-character line ("... mm/dd/yy"): the line is cut
// 4 characters before its first "/" when a second "/" follows 3 characters later.
void CutT410TrailingDate(char* line);

// What the T-410 opener learned of the file and asked the user, for its importer.
struct T410OpenOptions {
    int year = 0;  // the survey's year less 1900
    int surveyType = 0;
    int zeroDay = 0;  // above 0: the day of the file's first line
    int layout = 0;   // line layout 0-3
};

// The document loader's importer for T-410 files.
int ImportT410Ascii(SurveyDoc& doc, const std::string& path, DocumentLoad& load);
void RegisterT410AsciiImporter();

}  // namespace tarvex
