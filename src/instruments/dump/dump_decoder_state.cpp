/*
 * Keeps the 0xFF minor version flag for the whole process and converts the time correction
 * setting.
 */
#include "instruments/dump/dump_decoder_state.h"

#include "settings/instrument_settings.h"

namespace tarvex {

namespace {
int g_dumpMinorFF = 0;
}

void SetDumpMinorFFFlag(int flag) { g_dumpMinorFF = flag; }
int GetDumpMinorFFFlag() { return g_dumpMinorFF; }

// A setting of 1.5 gives 15.
double GetT430TimeCorrectionTenths() { return AppInstrumentSettings().m_d430TimeCorrection * 10.0; }

}  // namespace tarvex
