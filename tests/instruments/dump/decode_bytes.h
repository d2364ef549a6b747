// Runs the dump-to-text decoder over dump bytes held in memory, the way the converter does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "instruments/dump/dump_text_decoder.h"
#include "platform/refused_lines.h"

namespace tarvex::test {

struct DecodeOutcome {
    int checks = 0;     // first non-zero header/setup/table result, or 10 for the length
    int result = 0;     // Decode's result
    int errorCode = 0;  // recorded error, 0 when none
    std::string errorText;
    std::string text;                // the station file written
    RefusedLines refused{"record"};  // the records left out
    RefusedLines flagged{"record"};  // the records written with values flagged
};

struct DecodeSetup {
    dump::Selectors selectors;
    bool qlx = false;
    dump::DecoderProfile profile = dump::DecoderProfile::Program();
    bool checkLength = true;
    dump::TextDecoder::ProgressHook hook;
    const char* outputPath = nullptr;  // default: a temporary file
};

DecodeOutcome DecodeBytes(const std::vector<uint8_t>& dump, const DecodeSetup& setup = {},
                          dump::TextDecoder* decoder = nullptr);

}  // namespace tarvex::test
