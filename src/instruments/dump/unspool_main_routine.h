// The dump converter's main routine: argument checks, opening the files, decoding and the
// exit code. The console program `unspool` and the main program's conversion commands run
// this same routine, each with its own host.
#pragma once

#include <string>
#include <vector>

#include "instruments/dump/dump_text_decoder.h"
#include "instruments/dump/unspool_host.h"
#include "platform/tool_run.h"

namespace tarvex {

// args[0] is the program name, then input, output and up to eight switches. Returns the
// exit code: 0 success, else the code of the error (its text is kept for
// GetUnspoolErrorText when it has one).
int UnspoolMain(const std::vector<std::string>& args, UnspoolHost& host);

void PrintUsage(UnspoolHost& host);

// The main program's entry: nothing is printed, and the callback can cancel (code 23).
// Arguments: an empty first argument, input, output and optionally the switches. What the
// run left out or kept flagged goes to `tell`.
int RunUnspoolInProcess(const std::vector<std::string>& args,
                        dump::TextDecoder::ProgressHook progress = {}, ToolRun::Teller tell = {});

}  // namespace tarvex
