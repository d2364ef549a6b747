#include "instruments/dump/binary_to_ascii.h"

#include <string>

#include "instruments/dump/dump_decoder_facade.h"
#include "instruments/dump/dump_decoder_hooks.h"
#include "instruments/dump/dump_decoder_state.h"
#include "instruments/dump/firmware_year_advice.h"
#include "instruments/dump/unspool_main_routine.h"
#include "platform/message_box.h"
#include "platform/open_document_files.h"
#include "platform/progress.h"

namespace tarvex {
namespace {

// What went wrong, for an exit code that leaves no decoder text: the converter only prints
// these two on its console, which runs silent here.
std::string ExitCodeText(int code, const UnspoolChoices& choices) {
    switch (code) {
        case 2:
            return "\n\tCannot open compress file: " + choices.input + "\n";
        case 3:
            // The saving path refuses an open document's file: the user hears whose it is.
            if (std::string clash = OpenDocumentClash(choices.output); !clash.empty())
                return "\n\tCannot create ASCII file: " + choices.output + "\n" + clash + "\n";
            return "\n\tCannot create ASCII file: " + choices.output + "\n";
        default:
            return "\nERROR " + std::to_string(code) + "\n";
    }
}

}  // namespace

bool ConvertBinaryToAscii(const UnspoolChoices& choices, IProgress* progress) {
    g_pDecoderProgressDlg = progress;
    g_nDecoderProgressTotal = -1;
    if (progress) {
        progress->SetTitle("T-430/431 Binary to ASCII conversion");
        progress->SetRange(0, 100);
    }
    // Years below this are read as this century's: the dump holds only two digits.
    SetLastDecodedYear(60);
    // What the conversion left out or wrote flagged is told as the run ends.
    const int code =
        RunUnspoolInProcess(UnspoolArguments(choices), DecompressProgressCallback,
                            [](const std::string& text) { ShowMessage(text, MsgIcon::Warning); });
    g_pDecoderProgressDlg = nullptr;

    std::string error = GetUnspoolErrorText();
    if (error.empty() && code != 0)
        error = ExitCodeText(code, choices);
    else if (!error.empty())
        // The decoder's texts name no file ("input and output are one file", a dump cut
        // short, a full disk): the user is told which.
        error += "Input file: " + choices.input + "\nOutput file: " + choices.output;
    if (!error.empty()) {
        ShowMessage("Conversion error:" + error, MsgIcon::Stop);
        return false;
    }
    if (FirmwareYearSuspect(GetLastDecodedYear(), GetDumpMinorFFFlag()))
        ShowMessage(FirmwareYearAdvice(), MsgIcon::Information);
    return true;
}

}  // namespace tarvex
