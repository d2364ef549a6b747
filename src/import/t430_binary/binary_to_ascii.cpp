/*
 * Converts a dump by running the unspool routine inside the process, then reads the outcome from
 * the decoder's shared state: the error text decides the result, the last decoded year only a
 * warning. Progress and year travel through globals, so they are set before the run and two
 * conversions must not overlap.
 */
#include "import/t430_binary/binary_to_ascii.h"

#include <string>

#include "app/dump_decoder_state.h"
#include "import/t430_binary/dump_decoder_hooks.h"
#include "instruments/dump/dump_decoder_facade.h"
#include "platform/message_box.h"
#include "platform/progress.h"
#include "unspool/unspool_main_routine.h"

namespace tarvex {

bool ConvertBinaryToAscii(const UnspoolChoices& choices, IProgress* progress) {
    g_pDecoderProgressDlg = progress;
    g_nDecoderProgressTotal = -1;
    if (progress) {
        progress->SetTitle("T-430/431 Binary to ASCII conversion");
        progress->SetRange(0, 100);
    }
    // Years below this are read as this century's: the dump holds only two digits.
    SetLastDecodedYear(60);
    RunUnspoolInProcess(UnspoolArguments(choices), DecompressProgressCallback);
    // Cleared right after the run, before the messages, so the global does not keep pointing at
    // the caller's progress object.
    g_pDecoderProgressDlg = nullptr;

    const std::string error = GetUnspoolErrorText();
    if (!error.empty()) {
        ShowMessage("Conversion error:" + error, MsgIcon::Stop);
        return false;
    }
    const int year = GetLastDecodedYear();
    if (year >= 71 && year <= 95 && !GetDumpMinorFFFlag())
        ShowMessage("Attention! This binary file may exhibit 430 firmware bug:\nYear is 1995 or earlier "
                    "in place of correct year\nYou may have to use key "
                    "\"430_TIME_CORRECTION=429496729.07\"\n in TARVEX.INI file",
                    MsgIcon::Information);
    return true;
}

}  // namespace tarvex
