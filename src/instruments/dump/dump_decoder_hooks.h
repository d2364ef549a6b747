// The main program's hooks into the dump-to-text decoder: the serial-channel scan that the
// document loader runs before it imports a dump, and the progress callback through which an
// in-process conversion shows its progress and can be cancelled.
#pragma once

#include <cstdint>
#include <string>

namespace tarvex {

class IProgress;

// The progress window the callback drives, or null (then it shows nothing and never
// cancels); and the step count of the running conversion (-1 before its first callback).
extern IProgress* g_pDecoderProgressDlg;
extern long g_nDecoderProgressTotal;

// step, steps left, mode text, major, minor -> 1 to cancel (the conversion then ends with
// its "cancelled" error), 0 to go on.
int DecompressProgressCallback(long step, long stepsLeft, const char* modeText, int major,
                               int minor);

// The progress step of a file copy (the remote base-station log import copies its log
// first): the bar moves to copied / total, then 1 when the user pressed Cancel and confirmed
// it (the copy stops and fails), else 0.
int CopyProgressCallback(std::uintmax_t total, std::uintmax_t copied, IProgress* progress);

// Counts, per serial channel of the dump (at most 10), the largest number of numbers in one
// of its first serial texts that are not GPS sentences; largest gets the largest count.
void ScanBinarySerialChannels(const std::string& path, int counts[], int slots, int* largest);

}  // namespace tarvex
