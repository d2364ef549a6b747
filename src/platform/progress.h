// Progress and cancel for long operations. The desktop program shows a modeless progress
// window; the console program and tests pass a silent one. Work loops move the position and
// poll CheckCancel() (or CancelAsked(), which also asks for confirmation) between steps.
#pragma once

#include <string>

#include "platform/progress_state.h"

namespace tarvex {

class IProgress {
public:
    virtual ~IProgress() = default;
    virtual void SetTitle(const std::string& title) = 0;
    // Nonzero when the window has a bar that took the range (the serial download window has
    // none). Any int range works.
    virtual int SetRange(int lower, int upper) = 0;
    virtual int SetStep(int step) = 0;  // the previous step
    // Each returns the previous position (0 where there is no bar).
    virtual int SetPos(int pos) = 0;
    virtual int OffsetPos(int delta) = 0;
    virtual int StepIt() = 0;
    virtual void SetStatus(const std::string& text) = 0;
    virtual void SetInfoText1(const std::string& text) = 0;
    virtual void SetInfoText2(const std::string& text) = 0;
    virtual void SetByteCountText(const std::string& text) = 0;
    // True when Cancel was pressed since the last call: a press is reported once.
    virtual bool CheckCancel() = 0;

    // CheckCancel(), and on a press ConfirmCancel(): true only when the user confirms.
    bool CancelAsked();
};

// Asks "Are you sure you want to Cancel?" (Yes/No) through the message sink; true on Yes.
bool ConfirmCancel();

// Shows nothing and keeps what it is told, for the console program and tests.
// RequestCancel() presses Cancel at the given poll of CheckCancel (1 = the first poll);
// PressCancel() presses it now.
class SilentProgress final : public IProgress {
public:
    void SetTitle(const std::string& title) override { m_title = title; }
    int SetRange(int lower, int upper) override;
    int SetStep(int step) override { return m_state.SetStep(step); }
    int SetPos(int pos) override { return m_state.SetPos(pos); }
    int OffsetPos(int delta) override { return m_state.OffsetPos(delta); }
    int StepIt() override { return m_state.StepIt(); }
    void SetStatus(const std::string& text) override { m_status = text; }
    void SetInfoText1(const std::string& text) override { m_info1 = text; }
    void SetInfoText2(const std::string& text) override { m_info2 = text; }
    void SetByteCountText(const std::string& text) override { m_byteCount = text; }
    bool CheckCancel() override;

    void RequestCancel(long atPoll = 1) { m_cancelAtPoll = atPoll; }
    void PressCancel() { m_cancel.Press(); }

    const std::string& title() const { return m_title; }
    const std::string& status() const { return m_status; }
    const std::string& info1() const { return m_info1; }
    const std::string& info2() const { return m_info2; }
    const std::string& byteCount() const { return m_byteCount; }
    int lower() const { return m_state.lower(); }
    int upper() const { return m_state.upper(); }
    int pos() const { return m_state.pos(); }
    long polls() const { return m_polls; }

private:
    ProgressState m_state;
    CancelLatch m_cancel;
    std::string m_title, m_status, m_info1, m_info2, m_byteCount;
    long m_polls = 0, m_cancelAtPoll = 0;
};

using NullProgress = SilentProgress;

}  // namespace tarvex
