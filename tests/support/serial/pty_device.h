// A simulated instrument that only talks: it sits on the master side of a pseudo-terminal
// and, once the program under test has set the line up (opened the slave and chosen a
// speed), plays its script of bursts: each after a pause, written as fast as the line takes
// it. The program opens slavePath() (through TARVEX_SERIAL_PORTS).
#pragma once

#include <termios.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace tarvex::test {

class PtyDevice {
public:
    struct Burst {
        int pauseMs = 0;  // before the burst
        std::string bytes;
    };
    // hangUpWhenPlayed: once the program has read the whole script, the device goes (as a
    // pulled cable or an unplugged adapter: the line hangs up).
    explicit PtyDevice(std::vector<Burst> script, bool hangUpWhenPlayed = false);
    ~PtyDevice();
    PtyDevice(const PtyDevice&) = delete;
    PtyDevice& operator=(const PtyDevice&) = delete;

    const std::string& slavePath() const { return m_slavePath; }
    // The line settings the program chose.
    termios LineSettings() const;
    // True once every burst was written.
    bool played() const { return m_played; }
    // Every byte of the script, in order.
    std::string Script() const;

private:
    void Play();
    bool WriteAll(const std::string& bytes);

    std::vector<Burst> m_script;
    bool m_hangUp = false;
    std::atomic<int> m_master{-1};
    int m_observer = -1;
    std::string m_slavePath;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_played{false};
    std::atomic<bool> m_finished{false};  // the playing thread is done
};

// The T-410's output: n station lines of 27 characters and CR LF (stations numbered from
// `first`), perBurst lines to a burst, pauseMs between bursts.
std::vector<PtyDevice::Burst> T410Output(int n, int perBurst, int pauseMs, int first = 1);
// One 27-character T-410 station line (without its line end).
std::string T410StationLine(int line, int day, int hhmmss, int station, int reading);

}  // namespace tarvex::test
