// Where the dump import puts what it decodes: the survey document, through an adapter that
// applies the station-file reader's rules (positions, pauses, notes, GPS and serial-channel
// texts). Records arrive newest first; times are time codes (tenths of a second) with the
// time correction already added.
#pragma once

#include <cstdint>
#include <string>

#include "instruments/dump/dump_record_decoder.h"

namespace tarvex {

// What a target made of one serial text.
struct SerialTextOutcome {
    std::string refused;  // why the text is left out; empty: it is taken
    std::string flagged;  // why values it gave are kept flagged; empty: none are
};

class IDumpImportTarget {
public:
    virtual ~IDumpImportTarget() = default;

    // The setup block, as read (99 bytes), and the base year of the dump's time codes.
    virtual void SetSetupBlock(const uint8_t* setup, int baseYear) = 0;
    // Room for the readings to come (already bounded by the data size).
    virtual void Reserve(long readings) = 0;
    // False when the record could not be stored.
    virtual bool AddReading(double time, int32_t value1, int32_t value2) = 0;
    virtual bool AddMark(const dump::MarkRecord& mark, double time, bool simpleMode) = 0;
    // type 9 pause, 12 unpause.
    virtual void AddPause(int type, double time) = 0;
    virtual void AddNote(const dump::TextRecord& note, double time) = 0;
    // What became of the text: why it is refused (a damaged GPS sentence read for its
    // position), or why values it gave were kept flagged (they are not numbers); both empty
    // when it is taken whole.
    virtual SerialTextOutcome AddSerialText(const dump::TextRecord& text, double time) = 0;
    virtual long ReadingCount() const = 0;
    // The interval the resistivity receiver was read at, when it could be measured.
    virtual void SetSampleInterval(double seconds) = 0;
};

}  // namespace tarvex
