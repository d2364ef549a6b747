// The process-wide dump-to-text decoder and its plain calls, as the converter's main
// routine and the main program's conversion commands use them. One conversion at a time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

#include "instruments/dump/dump_text_decoder.h"

namespace tarvex {

dump::TextDecoder& ProcessDumpDecoder();

namespace dump {
inline void ResetErrorState() { ProcessDumpDecoder().ResetErrorState(); }
inline int ReadHeader(std::FILE* in) { return ProcessDumpDecoder().ReadHeader(in); }
inline int ReadSetup(std::FILE* in) { return ProcessDumpDecoder().ReadSetup(in); }
inline int ReadStateTable(std::FILE* in) { return ProcessDumpDecoder().ReadStateTable(in); }
inline bool CheckFileLength(std::FILE* in) { return ProcessDumpDecoder().CheckFileLength(in); }
inline long long EstimateTextSize() { return ProcessDumpDecoder().EstimateTextSize(); }
inline int Decode(std::FILE* in, std::FILE* out, std::span<uint8_t> buffer, RefusedLines& refused,
                  RefusedLines& flagged) {
    return ProcessDumpDecoder().Decode(in, out, buffer, refused, flagged);
}
inline int ReportError(int code) { return ProcessDumpDecoder().ReportError(code); }
}  // namespace dump

// The kept text of the first error of the last conversion; empty after success.
const char* GetUnspoolErrorText();
void SetLastDecodedYear(int year);
int GetLastDecodedYear();
void BeginSerialChannelScan();
void EndSerialChannelScan(int out[], int n, int* largest);

}  // namespace tarvex
