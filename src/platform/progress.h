// Progress and cancel for long operations. The desktop program shows a modeless progress
// window; the console program and tests pass a silent one. Operations poll CancelAsked()
// between steps and stop cleanly when it answers true.
#pragma once

#include <string>

namespace tarvex {

class IProgress {
public:
    virtual ~IProgress() = default;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetStatus(const std::string& text) = 0;
    virtual void SetRange(long lower, long upper) = 0;
    virtual void SetPos(long pos) = 0;
    // True once the user has asked to cancel (and confirmed, where the window asks).
    virtual bool CancelAsked() = 0;
};

// Shows nothing. RequestCancel() lets a test cancel an operation part-way: the request is
// honoured at the poll number given (1 = the first poll).
class SilentProgress final : public IProgress {
public:
    void SetTitle(const std::string& title) override { m_title = title; }
    void SetStatus(const std::string& text) override { m_status = text; }
    void SetRange(long lower, long upper) override { m_lower = lower; m_upper = upper; }
    void SetPos(long pos) override { m_pos = pos; }
    bool CancelAsked() override {
        ++m_polls;
        return m_cancelAtPoll > 0 && m_polls >= m_cancelAtPoll;
    }
    void RequestCancel(long atPoll = 1) { m_cancelAtPoll = atPoll; }

    const std::string& title() const { return m_title; }
    const std::string& status() const { return m_status; }
    long lower() const { return m_lower; }
    long upper() const { return m_upper; }
    long pos() const { return m_pos; }
    long polls() const { return m_polls; }

private:
    std::string m_title, m_status;
    long m_lower = 0, m_upper = 100, m_pos = 0;
    long m_polls = 0, m_cancelAtPoll = 0;
};

}  // namespace tarvex
