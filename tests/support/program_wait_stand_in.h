// Waiting for an outside program in tests: a wait window that records what it is told and
// presses Cancel when the program says a given line, and a stand-in program that says that
// line and then sleeps until it is ended.
#pragma once

#include <signal.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/program_wait.h"

namespace tarvex::test {

class WaitRecord final : public IProgress {
public:
    void SetTitle(const std::string& t) override { title = t; }
    int SetRange(int, int) override { return 1; }
    int SetStep(int) override { return 0; }
    int SetPos(int) override { return 0; }
    int OffsetPos(int) override { return 0; }
    int StepIt() override { return 0; }
    void SetStatus(const std::string& t) override { statuses.push_back(t); }
    void SetInfoText1(const std::string&) override {}
    void SetInfoText2(const std::string&) override {}
    void SetByteCountText(const std::string&) override {}
    bool CheckCancel() override {
        ++polls;
        if (pressed || cancelOnStatus.empty() || statuses.empty() ||
            statuses.back() != cancelOnStatus)
            return false;
        return pressed = true;
    }

    std::string title;
    std::vector<std::string> statuses;
    long polls = 0;
    std::string cancelOnStatus;  // Cancel is pressed once, when this is the status shown
    bool pressed = false;
};

// While it lives, every wait window is a forwarder to `record` (the one record is kept
// over every wait, so a test sees each run's title and statuses in turn).
class WaitWindowStandIn {
public:
    explicit WaitWindowStandIn(WaitRecord& record) {
        SetProgramWaitWindowMaker([&record] { return std::make_unique<Forward>(record); });
    }
    ~WaitWindowStandIn() { SetProgramWaitWindowMaker({}); }
    WaitWindowStandIn(const WaitWindowStandIn&) = delete;
    WaitWindowStandIn& operator=(const WaitWindowStandIn&) = delete;

private:
    struct Forward final : IProgress {
        explicit Forward(WaitRecord& r) : record(r) {}
        void SetTitle(const std::string& t) override { record.SetTitle(t); }
        int SetRange(int l, int u) override { return record.SetRange(l, u); }
        int SetStep(int s) override { return record.SetStep(s); }
        int SetPos(int p) override { return record.SetPos(p); }
        int OffsetPos(int d) override { return record.OffsetPos(d); }
        int StepIt() override { return record.StepIt(); }
        void SetStatus(const std::string& t) override { record.SetStatus(t); }
        void SetInfoText1(const std::string& t) override { record.SetInfoText1(t); }
        void SetInfoText2(const std::string& t) override { record.SetInfoText2(t); }
        void SetByteCountText(const std::string& t) override { record.SetByteCountText(t); }
        bool CheckCancel() override { return record.CheckCancel(); }
        WaitRecord& record;
    };
};

// A shell script body: runs `before`, writes its process id into pidFile, says `line` and
// then sleeps as the same process (so that ending it ends the sleep) for `seconds`.
inline std::string SleepingToolScript(const std::filesystem::path& pidFile, const std::string& line,
                                      const std::string& before = {}, int seconds = 20) {
    return before + "\necho $$ > '" + pidFile.string() + "'\necho '" + line + "'\nexec sleep " +
           std::to_string(seconds) + "\n";
}

// Whether the process whose id the stand-in wrote into pidFile still exists.
inline bool StandInStillRuns(const std::filesystem::path& pidFile) {
    std::ifstream in(pidFile);
    pid_t pid = 0;
    if (!(in >> pid) || pid <= 0) return false;
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

}  // namespace tarvex::test
