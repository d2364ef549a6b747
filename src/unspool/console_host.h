// The console program's host of the dump converter's main routine: messages go to stdout and
// the output's file system is checked for room before the decode.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "instruments/dump/unspool_host.h"

namespace tarvex {

// Prints to stdout, checks the disk space, never cancels.
class ConsoleUnspoolHost final : public UnspoolHost {
public:
    void Print(std::string_view text) override;
    bool CheckDiskSpace(const std::string& output, long long estimate) override;
    dump::DecoderProfile Profile() const override { return dump::DecoderProfile::Console(); }
    dump::TextDecoder::ProgressHook Hook() override { return {}; }

private:
    std::chrono::steady_clock::time_point m_lastFlush{};
};

}  // namespace tarvex
