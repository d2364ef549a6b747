/*
 * Forwards plain function calls to one decoder object, built on first use and kept until the
 * program ends. Whatever state one call leaves in it, such as the year, is there for the next.
 */
#include "instruments/dump/dump_decoder_facade.h"

namespace tarvex {

dump::TextDecoder& ProcessDumpDecoder() {
    static dump::TextDecoder decoder;
    return decoder;
}

const char* GetUnspoolErrorText() { return ProcessDumpDecoder().errorText().c_str(); }
void SetLastDecodedYear(int year) { ProcessDumpDecoder().SetLastDecodedYear(year); }
int GetLastDecodedYear() { return ProcessDumpDecoder().GetLastDecodedYear(); }
void BeginSerialChannelScan() { ProcessDumpDecoder().BeginSerialChannelScan(); }
void EndSerialChannelScan(int out[], int n, int* largest) {
    ProcessDumpDecoder().EndSerialChannelScan(out, n, largest);
}

}  // namespace tarvex
