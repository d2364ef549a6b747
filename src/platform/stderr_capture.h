// Diverts the process's standard error (fd 2) into a pipe while it lives: a reader thread
// hands every line to a callback and also copies it to the original stderr, so nothing
// that would have reached a terminal is lost. Stop() (or destruction) puts fd 2 back.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace tarvex {

class StderrCapture {
public:
    using LineSink = std::function<void(const std::string& line)>;  // called on the reader thread

    StderrCapture() = default;
    ~StderrCapture() { Stop(); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // False (fd 2 untouched) when the pipe cannot be made.
    bool Start(LineSink sink);
    // Restores fd 2 and ends the reader after it has passed on what was written before.
    void Stop();
    bool running() const { return m_reader.joinable(); }

private:
    void ReadLines();

    LineSink m_sink;
    int m_savedStderr = -1;
    int m_readEnd = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_reader;
};

}  // namespace tarvex
