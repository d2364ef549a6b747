// What differs between the console converter and the main program's in-process run of the
// same main routine: where messages go, the disk-space check and the progress callback.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "instruments/dump/dump_text_decoder.h"
#include "platform/tool_run.h"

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
    // What the run left out or kept flagged, once the decode ends. By default printed on a
    // line of its own.
    virtual void Tell(const std::string& text) { Print("\n\t" + text + "\n"); }
};

// Prints nothing; the disk check always passes; the caller's callback may cancel. What the
// run left out or flagged goes to the caller's teller (none for a run whose caller tells it
// otherwise, as an open that loads the same records).
class InProcessUnspoolHost final : public UnspoolHost {
public:
    explicit InProcessUnspoolHost(dump::TextDecoder::ProgressHook hook = {},
                                  ToolRun::Teller tell = {})
        : m_hook(std::move(hook)), m_tell(std::move(tell)) {}
    void Print(std::string_view) override {}
    void Tell(const std::string& text) override {
        if (m_tell) m_tell(text);
    }
    bool CheckDiskSpace(const std::string&, long long) override { return true; }
    dump::DecoderProfile Profile() const override { return dump::DecoderProfile::Program(); }
    dump::TextDecoder::ProgressHook Hook() override { return m_hook; }

private:
    dump::TextDecoder::ProgressHook m_hook;
    ToolRun::Teller m_tell;
};

}  // namespace tarvex
