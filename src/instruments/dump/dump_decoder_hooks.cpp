/*
 * Connects the dump-to-text converter to the progress window, and runs the same converter without
 * output to count serial channel values. The callback relies on two globals: the window, and the
 * step total, which must be -1 or 0 when a conversion with a window starts.
 */
#include "instruments/dump/dump_decoder_hooks.h"

#include <algorithm>
#include <cstdio>

#include "instruments/dump/dump_decoder_facade.h"
#include "instruments/dump/unspool_main_routine.h"
#include "platform/progress.h"
#include "positioning/gps_parsing/parse_gps_line.h"
#include "settings/positioning_settings.h"

namespace tarvex {

IProgress* g_pDecoderProgressDlg = nullptr;
long g_nDecoderProgressTotal = -1;

int DecompressProgressCallback(long, long stepsLeft, const char* modeText, int major, int minor) {
    if (!g_pDecoderProgressDlg) return 0;
    // The first call only takes the steps left as the total. Later calls measure against it: total
    // 200 with 150 left gives 50 * 100 / 200 = 25. The test also keeps a total of 0 out of that
    // division.
    if (g_nDecoderProgressTotal <= 0) {
        g_nDecoderProgressTotal = stepsLeft;
        char text[96];
        std::snprintf(text, sizeof text, "Decompressing %s %d.%d", modeText ? modeText : "", major,
                      minor);
        g_pDecoderProgressDlg->SetStatus(text);
        return 0;
    }
    if (g_pDecoderProgressDlg->CancelAsked()) return 1;
    const long done = g_nDecoderProgressTotal - stepsLeft;
    g_pDecoderProgressDlg->SetPos(static_cast<int>(done * 100 / g_nDecoderProgressTotal));
    return 0;
}

int CopyProgressCallback(std::uintmax_t total, std::uintmax_t copied, IProgress* progress) {
    if (!progress) return 0;
    // Capping at the total keeps the bar within 100 if more is copied than announced.
    progress->SetPos(
        total > 0 ? static_cast<int>(std::min<std::uintmax_t>(copied, total) * 100 / total) : 0);
    return progress->CancelAsked() ? 1 : 0;
}

void ScanBinarySerialChannels(const std::string& path, int counts[], int slots, int* largest) {
    g_pDecoderProgressDlg = nullptr;
    dump::TextDecoder& decoder = ProcessDumpDecoder();
    // GPS sentences are no channel data, whichever way the program recognises them.
    decoder.SetGpsLineTest([](const char* text) {
        return AppPositioningSettings().m_bUseRegexForGps != 0 && IsGpsLine(text) != 0;
    });
    BeginSerialChannelScan();
    // The text itself is thrown away; the counts are gathered between the Begin and End calls
    // around this run.
    RunUnspoolInProcess({"", path, "/dev/null"}, DecompressProgressCallback);
    EndSerialChannelScan(counts, std::min(slots, 10), largest);
}

}  // namespace tarvex
