// Stored settings of one owner, held with the others' in Settings (settings.h). Its owners
// include this header alone and reach the program's values through AppInstrumentSettings().
// Instrument download and instrument file formats.
#pragma once

namespace tarvex {

struct InstrumentSettings {
    // "430_TIME_CORRECTION": seconds added to the times of decoded T-430 dumps (firmware
    // that wrote wrong years is corrected with 429496729.07).
    double m_d430TimeCorrection = 0.0;
};

// The program's own InstrumentSettings (a member of AppSettings()).
InstrumentSettings& AppInstrumentSettings();

}  // namespace tarvex
