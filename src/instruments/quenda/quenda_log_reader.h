// Loads one Quenda NT log into a document: GPS logs become positions, instrument logs
// readings, and a line-number log (or a GEM300 log's line marks) cuts the open GPS
// document's positions into survey lines by time.
#pragma once

#include <string>
#include <string_view>

#include "instruments/quenda/quenda_record_parsers.h"
#include "platform/refused_lines.h"

namespace tarvex {

class IProgress;
class SurveyDoc;

class CImportAirborne {
public:
    // The records it leaves out for damage (a NUL, a cut, a time of 10:00:75) go into
    // `refused`, those it keeps with values that are not numbers (flagged) into `flagged`:
    // the load's tallies.
    CImportAirborne(SurveyDoc& doc, std::string_view data, int kind, RefusedLines& refused,
                    RefusedLines& flagged);

    // 1 when the log gave data; 0 on a failure (said) or a cancel.
    int Load(IProgress& progress);
    // Tells which lines found no positions of the GPS document; nothing when all did.
    void ReportLinesWithoutOverlap() const;

    // 1 with the values and the time (seconds since 1994) of a record of the kind; 0 for no
    // record of the kind, -1 for one whose date or time is no day or time of day.
    int ParseRecord(const std::string& record, std::size_t firstLength, QuendaValues& values,
                    double& seconds);

    int ChannelCount() const { return m_nChannelCount; }
    const QuendaHexLayout& HexLayout() const { return m_hexLayout; }

private:
    std::string StampFault(const std::string& record, const QuendaValues& v) const;
    // Why a record the kind's parser gave nothing for is damaged; empty for a line that is no
    // record of the log (a blank line, a heading, another device's sentence).
    std::string UnparsedFault(const std::string& record) const;
    void AddGpsPosition(const QuendaValues& v, double timeCode, int mark);
    void AddReading(const QuendaValues& v, double timeCode);
    void TakeLineRecord(const QuendaValues& v, double timeCode);
    bool AskAboutLineNumber();
    void TakeGemHeader(const std::string& record);
    void TakeGemLineMark(const std::string& record, double timeCode);
    // 1 done or nothing to do, 0 when the line found no positions.
    int AssignLinePositions(SurveyDoc& gps);
    void AssignReadingIndices();
    void ChoosePlottedChannels();
    void PresizeArrays(std::size_t firstLength);

    SurveyDoc& m_doc;
    std::string_view m_data;
    int m_nKind;
    int m_nChannelCount = 0;
    QuendaHexLayout m_hexLayout;

    // The line being cut out of the GPS positions.
    double m_dLineStart = 0;
    int m_nCurrentLine = -1;
    double m_dStartValue = 0;
    double m_dLineEnd = 0;
    int m_nStopLine = -1;
    double m_dStopValue = 0;
    int m_nCursor = -1;  // walks the GPS document's positions downwards
    int m_nLargestLine = 0;
    int m_nSmallestLine = 1000000000;
    bool m_bLinesStarted = false;  // the GPS document's default line is gone
    int m_nGemLine = -1;           // -1 until the first GEM300 data record
    std::string m_strNoOverlap;
    int m_nLinesAssigned = 0;
    int m_nLinesTried = 0;
    int m_nAbortLoad = 0;
    RefusedLines& m_refused;
    RefusedLines& m_flagged;
};

// The loader's importer of Quenda NT logs.
void RegisterQuendaLogImporter();

}  // namespace tarvex
