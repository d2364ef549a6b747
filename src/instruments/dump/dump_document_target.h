// The dump import's records applied to a survey document, with the station-file reader's
// rules for readings, positions, pauses and notes.
#pragma once

#include <string>

#include "instruments/dump/dump_import_target.h"
#include "instruments/station/t430_records.h"

namespace tarvex {

class SurveyDoc;
struct OpenOptions;
struct DocumentLoad;

class DumpDocumentTarget final : public IDumpImportTarget {
public:
    DumpDocumentTarget(SurveyDoc& doc, const OpenOptions& open);

    void SetSetupBlock(const uint8_t* setup, int baseYear) override;
    void Reserve(long readings) override;
    bool AddReading(double time, int32_t value1, int32_t value2) override;
    bool AddMark(const dump::MarkRecord& mark, double time, bool simpleMode) override;
    void AddPause(int type, double time) override;
    void AddNote(const dump::TextRecord& note, double time) override;
    SerialTextOutcome AddSerialText(const dump::TextRecord& text, double time) override;
    long ReadingCount() const override;
    void SetSampleInterval(double seconds) override;

private:
    bool SerialChannelReadings() const;
    // True when the text became a QL-X reading; `notNumber` says why its first flagged value is.
    bool AddSerialQlxReading(const dump::TextRecord& text, double time, std::string& notNumber);
    void NoteGpsPresence(const std::string& text);
    // A GPS sentence of a cascade open becomes a position; why a damaged one gives none.
    std::string AddGpsText(const std::string& text, double time);
    void AddCorrectedGpsPosition();

    SurveyDoc& m_doc;
    const OpenOptions& m_open;
    T430Records m_records;  // pauses and notes go in as the station reader puts them
    int m_qlxMode = 0;      // 0 undecided, 1 serial texts are not QL-X data, 2 they are
};

}  // namespace tarvex
