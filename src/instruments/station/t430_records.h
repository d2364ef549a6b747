// How T-430 records become document records: readings, marks, pauses, notes, GPS positions
// found in serial texts, serial-channel readings and QL-X resistivity readings. The station
// file reader drives it line by line; any other T-430 importer can drive it the same way,
// so the rules (reading indexes, position times, line numbers, open flags) live once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "instruments/station/station_line_parser.h"

namespace tarvex {

class SurveyDoc;
struct OpenOptions;
struct DocumentLoad;

// Pattern-based GPS parsing, used when the "use regular expressions for GPS" setting is
// on: the program's pattern set unless a test puts something else in. Without the
// regular-expression library no text counts as a GPS line.
struct GpsPatternParsing {
    int (*isGpsLine)(std::string_view text) = nullptr;
    // 1 with longitude and latitude in degrees x 100 and the altitude.
    int (*parseGpsLine)(std::string_view text, double* longitude100, double* latitude100,
                        double* altitude) = nullptr;
};
GpsPatternParsing& GpsPatterns();

class T430Records {
public:
    T430Records(SurveyDoc& doc, const OpenOptions& open);

    // --- the state of the record being built -------------------------------------------
    double m_adValues[kMaxStationValues] = {};  // thousandths of nT
    int m_anValueFlags[kMaxStationValues] = {};
    double m_dReadingTime = 0;
    double m_dX = 0, m_dY = 0;  // stored units (x 100 or x 10000000)
    double m_dPositionTime = 0;
    int m_nLine = -1;
    int m_nMark = 0;
    uint8_t m_byPositionFlags = 0;  // bit 0 goes once a GPS position has used it
    char m_szText[264] = {};        // GPS sentence being handled
    double m_dTextTime = 0;
    uint8_t m_byPauseTag = 0;
    double m_dPauseTime = 0;
    bool m_bSimple = false;  // marks give line x 100, mark x 100

    // Serial channel whose texts become readings (-1: none), numbers taken per text and
    // the optional subset (in its order) of them.
    int m_nSerialChannel = -1;
    int m_nSerialValues = 0;
    std::vector<int> m_awChannelIndices;
    int m_nQlxMode = 0;  // 0 undecided, 1 serial texts are not QL-X data, 2 they are

    // --- adding records --------------------------------------------------------------------
    // Two field values (m_adValues[0..1], thousandths) and their difference at
    // m_dReadingTime. False when the document could not store it.
    bool AddReading();
    // A mark at m_dPositionTime, or, without a time of its own (flag bit 4 clear), at the
    // time of the last reading read before it (UntimedMarkTime).
    void AddPosition();
    // The time of a mark without a time of its own, read after the reading `readingIndex`
    // (-1: none) of the file: that reading's time, or, for the file's first record, the time
    // written with the mark (never 0).
    double UntimedMarkTime(int readingIndex, double ownTime);
    // m_byPauseTag at m_dPauseTime.
    void AddPause();
    void AddFieldNote(const std::string& text);
    void AddGeometryNote(const double geometry[4]);
    // m_szText at m_dTextTime, by the open flags. Each gives why the text, a damaged GGA or
    // GGK sentence, gives no position (the record is then refused); empty when it gave one
    // or is a text without a fix.
    std::string AddGpsText();
    std::string AddGpsPosition();
    std::string AddGpsPositionRaw();
    // A position from a GPS text at m_dTextTime, at the document's scale; nothing while no
    // mark has given a line.
    void AddGpsFix(double x, double y, double altitude);
    // A receiver's own fix, with its quality and dilution, for an airborne set's survey part.
    void AddRawGpsFix(double x, double y, int quality, double dop, double altitude);
    // A serial text of the selected channel: "text time date word channel". False, with
    // why (`fault`), when the record's channel number is not a number: it is refused.
    // `notNumber` says why its first value that is flagged is.
    bool AddSerialChannelReading(const char* text, std::string& fault, std::string& notNumber);
    // Keeps a serial-text record as read, at the given place (the last reading and position
    // before it), so that saving writes it back where it stood. Auxiliary loads keep none.
    void KeepSerialText(const char* record, int readingIndex, int positionIndex);
    // Keeps a serial text in the document's serial-text file; its offset there, or -1.
    int32_t AppendSerialText(const std::string& serial);
    // The selected numbers of a serial text (x 1000) as a reading at the time; one the text
    // lacks or that is not a number is flagged. Returns why the first flagged one is, or empty.
    std::string AddSerialValues(const std::string& serial, double time, int32_t offset);
    // 0 when the text decides or continues QL-X decoding, -1 when it is no QL-X text.
    int DetectQlxText(const char* text);
    // True when the text gave a QL-X reading; `notNumber` says why its first value that is
    // not a number is flagged.
    bool AddSerialQlxReading(const char* text, std::string& notNumber);
    // A tag-30 record at m_dReadingTime: false, with why, for a record that cannot be read;
    // `notNumber` says why the first value that is not a number is flagged.
    bool AddQlxReading(const char* recordText, std::string& fault, std::string& notNumber);

    bool SerialChannelSelected() const { return m_nSerialChannel >= 0 && m_nSerialValues != 0; }

protected:
    SurveyDoc& m_doc;
    const OpenOptions& m_open;

    int LastReadingIndex() const;
    int LastPositionIndex() const;

private:
    int ReadingsSinceLastPosition(int readingIndex) const;
    void CountReading();
    void CountRecord();
    bool AppendValues(int count, const double* values, const bool* flagged, double time,
                      int32_t rawOffset);
    void AddNote(const std::string* text, const double* geometry);
};

}  // namespace tarvex
