// What differs between the console converter and the main program's in-process run of the
// same main routine: where messages go, the disk-space check and the progress callback.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "instruments/dump/dump_text_decoder.h"

namespace tarvex {

class UnspoolHost {
public:
    virtual ~UnspoolHost() = default;
    // Banner, usage and messages.
    virtual void Print(std::string_view text) = 0;
    // True when the estimated text size fits on the output's file system.
    virtual bool CheckDiskSpace(const std::string& output, long long estimate) = 0;
    virtual dump::DecoderProfile Profile() const = 0;
    virtual dump::TextDecoder::ProgressHook Hook() = 0;
};

// Prints nothing; the disk check always passes; the caller's callback may cancel.
class InProcessUnspoolHost final : public UnspoolHost {
public:
    explicit InProcessUnspoolHost(dump::TextDecoder::ProgressHook hook = {})
        : m_hook(std::move(hook)) {}
    void Print(std::string_view) override {}
    bool CheckDiskSpace(const std::string&, long long) override { return true; }
    dump::DecoderProfile Profile() const override { return dump::DecoderProfile::Program(); }
    dump::TextDecoder::ProgressHook Hook() override { return m_hook; }

private:
    dump::TextDecoder::ProgressHook m_hook;
};

}  // namespace tarvex
